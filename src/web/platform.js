// The page on a learning platform (SCORM 1.2, as Moodle plays it). When the
// page runs in a platform's frame or window that offers the object `API`, the
// pupil is known by name, the score, the status and each question go to the
// platform's gradebook after every judgement, and the typed answers are kept
// in cmi.suspend_data, so that they follow the pupil to another device.
// Without an API nothing here runs and the page plays alone.
//
// The page's script reaches it through window.fobbaPlatform only:
//   fobbaPlatform.connect(identity, say) -> a session, or null: no platform
//   session.pupilName()    -> "Pr\u00e9nom Nom", "" when the platform names nobody
//   session.savedAnswers() -> the answers to put back (one text per field), or null
//   session.report(state)  -> after each judgement
//   session.leave(state)   -> once, when the page goes away
// where state is { answers: [text of each field], questions: [{ response, right }],
// score: questions right, answered: every field holds an answer }.
// say(text) shows a message to the pupil; each is said once.
var fobbaPlatform = (function () {
  "use strict";
  // What every SCORM 1.2 platform keeps of cmi.suspend_data (Moodle keeps no more).
  var SUSPEND_LIMIT = 4096;
  var RESPONSE_LIMIT = 255;
  // Platforms put the page a few frames below their API; the walk stops here whatever happens.
  var WINDOW_LIMIT = 20;
  // The first field of suspend_data: every answer, or only the first ones when all could not fit.
  var WHOLE = "F1", PARTIAL = "F1+";
  var texts = {
    notOpened: "La plateforme n'a pas ouvert la s\u00e9ance (",
    notOpenedEnd: ") : elle ne recevra pas le score. Les r\u00e9ponses restent dans ce navigateur.",
    tooLong: "Vos r\u00e9ponses sont trop longues pour que la plateforme les garde toutes : ce navigateur les garde " +
             "aussi. Pensez \u00e0 les t\u00e9l\u00e9charger.",
    refused: "La plateforme n'a pas tout enregistr\u00e9 (",
    refusedEnd: ") : vos r\u00e9ponses restent \u00e0 l'\u00e9cran et dans ce navigateur. Pensez \u00e0 les " +
                "t\u00e9l\u00e9charger.",
    closed: "La s\u00e9ance sur la plateforme est close : rouvrez l'activit\u00e9 pour que vos r\u00e9ponses y " +
            "soient enregistr\u00e9es.",
    error: "erreur "
  };

  function apiOf(win) {
    try {
      var api = win.API;
      return api && typeof api.LMSInitialize === "function" ? api : null;
    } catch (e) {
      return null;  // a window of another site: its API is not ours to reach
    }
  }

  // The API of win or of one of its parents, up to the top.
  function searchUp(win) {
    for (var i = 0; win && i < WINDOW_LIMIT; ++i) {
      var api = apiOf(win);
      if (api) return api;
      var parent = null;
      try { parent = win.parent; } catch (e) { return null; }
      if (!parent || parent === win) return null;
      win = parent;
    }
    return null;
  }

  function findApi() {
    var api = searchUp(window);
    if (api) return api;
    try { return window.opener ? searchUp(window.opener) : null; } catch (e) { return null; }
  }

  function escapeAnswer(text) {
    return text.replace(/[%|\u0000-\u001f\u007f]/g, function (c) {
      var code = c.charCodeAt(0);
      return (code < 16 ? "%0" : "%") + code.toString(16).toUpperCase();
    });
  }

  function unescapeAnswer(text) {
    return text.replace(/%([0-9A-F]{2})/g, function (all, hex) { return String.fromCharCode(parseInt(hex, 16)); });
  }

  // The answers as suspend_data: "F1|first|second|...", the empty answers at
  // the end left out. When that passes the limit, as many answers from the
  // first as fit, marked "F1+".
  function packAnswers(answers) {
    var packed = answers.map(escapeAnswer);
    while (packed.length > 0 && packed[packed.length - 1] === "") packed.pop();
    var whole = [WHOLE].concat(packed).join("|");
    if (whole.length <= SUSPEND_LIMIT) return { data: whole, whole: true };
    var data = PARTIAL;
    for (var i = 0; i < packed.length && data.length + 1 + packed[i].length <= SUSPEND_LIMIT; ++i) data += "|" + packed[i];
    return { data: data, whole: false };
  }

  function unpackAnswers(data) {
    var parts = typeof data === "string" ? data.split("|") : [];
    if (parts[0] !== WHOLE && parts[0] !== PARTIAL) return null;
    return { answers: parts.slice(1).map(unescapeAnswer), whole: parts[0] === WHOLE };
  }

  // A duration as SCORM 1.2 writes one: HH:MM:SS, the hours on two to four digits.
  function timespan(milliseconds) {
    var seconds = Math.min(Math.floor(milliseconds / 1000), 9999 * 3600 + 3599);
    var two = function (n) { return (n < 10 ? "0" : "") + n; };
    return two(Math.floor(seconds / 3600)) + ":" + two(Math.floor(seconds / 60) % 60) + ":" + two(seconds % 60);
  }

  // "Nom, Pr\u00e9nom", as platforms give it, the way the pupil says it.
  function spokenName(name) {
    var comma = name.indexOf(",");
    if (comma < 0) return name.trim();
    var last = name.slice(0, comma).trim(), first = name.slice(comma + 1).trim();
    return first && last ? first + " " + last : first + last;
  }

  function Session(api, identity, say) {
    this.api = api;
    this.identity = identity;
    this.say = say;
    this.said = {};
    this.sent = {};  // element -> { value, accepted }: what was last given to the platform
    this.finished = false;
    this.uncommitted = false;
    this.refusal = "";
    this.learner = "";
    this.name = "";
    this.mastery = null;
    this.interactions = false;
    this.startedAt = Date.now();
  }

  Session.prototype.sayOnce = function (key, text) {
    if (this.said[key]) return;
    this.said[key] = true;
    this.say(text);
  };

  // The platform's error after a call: "" for none, else "erreur N : its text".
  Session.prototype.lastError = function () {
    var code;
    try { code = String(this.api.LMSGetLastError()); } catch (e) { return texts.error + "101"; }
    if (code === "" || code === "0") return "";
    var detail = "";
    try { detail = String(this.api.LMSGetErrorString(code) || ""); } catch (e) { /* the number says enough */ }
    return texts.error + code + (detail ? " : " + detail : "");
  };

  // Calls one of the API's functions; the platform's error, "" when it took the call.
  Session.prototype.call = function (name, args, result) {
    var value;
    try {
      value = this.api[name].apply(this.api, args);
    } catch (e) {
      return texts.error + "101 : " + e;
    }
    if (result) result.value = value;
    return this.lastError();
  };

  // An element's value; null when the platform has none to give.
  Session.prototype.get = function (element) {
    var result = {};
    if (this.call("LMSGetValue", [element], result) !== "") return null;
    return result.value === undefined || result.value === null ? "" : String(result.value);
  };

  // Gives the platform a value once: the same value again is not sent, and a
  // value refused is not offered again. Returns whether the platform holds it.
  // A refusal is told to the pupil unless the value is one the platform may do without.
  Session.prototype.set = function (element, value, optional) {
    var before = this.sent[element];
    if (before && before.value === value) return before.accepted;
    var error = this.call("LMSSetValue", [element, value]);
    this.sent[element] = { value: value, accepted: error === "" };
    if (error === "") this.uncommitted = true;
    if (error !== "" && !optional) this.refusal = this.refusal || error;
    return error === "";
  };

  Session.prototype.start = function () {
    var error = this.call("LMSInitialize", [""]);
    if (error !== "") {
      this.sayOnce("notOpened", texts.notOpened + error + texts.notOpenedEnd);
      return false;
    }
    this.learner = this.get("cmi.core.student_id") || "";
    this.name = spokenName(this.get("cmi.core.student_name") || "");
    var mastery = parseFloat(this.get("cmi.student_data.mastery_score") || "");
    this.mastery = isFinite(mastery) ? mastery : null;
    var children = "," + (this.get("cmi.interactions._children") || "") + ",";
    this.interactions = ["id", "type", "student_response", "result"].every(function (name) {
      return children.indexOf("," + name + ",") >= 0;
    });
    var self = this;
    window.addEventListener("pageshow", function (event) {
      if (event.persisted && self.finished) self.sayOnce("closed", texts.closed);
    });
    return true;
  };

  // Read once at the start: the page asks for it again to name a downloaded answers file, maybe after the end.
  Session.prototype.pupilName = function () { return this.name; };

  // Where this browser keeps a pupil's answers when the platform could not take them all.
  Session.prototype.deviceKey = function () { return "fobba-platform-" + this.identity + "-" + this.learner; };

  Session.prototype.deviceAnswers = function () {
    try {
      var saved = JSON.parse(localStorage.getItem(this.deviceKey()) || "null");
      return Array.isArray(saved) ? saved : null;
    } catch (e) {
      return null;
    }
  };

  Session.prototype.keepOnDevice = function (answers) {
    try { localStorage.setItem(this.deviceKey(), JSON.stringify(answers)); } catch (e) { /* nowhere else to keep them */ }
  };

  Session.prototype.forgetOnDevice = function () {
    try { localStorage.removeItem(this.deviceKey()); } catch (e) { /* nothing was kept */ }
  };

  // What the platform kept wins; this browser's copy serves only to go on
  // with the same attempt when the platform could not keep it all. A new
  // attempt starts empty, whoever used the device before.
  Session.prototype.savedAnswers = function () {
    var kept = unpackAnswers(this.get("cmi.suspend_data"));
    if (kept && kept.whole) return kept.answers;
    var device = this.get("cmi.core.entry") === "resume" ? this.deviceAnswers() : null;
    return device || (kept ? kept.answers : null);
  };

  Session.prototype.reportScore = function (state) {
    var count = state.questions.length;
    var percent = count > 0 ? Math.round(state.score * 10000 / count) / 100 : 0;
    this.set("cmi.core.score.min", "0");
    this.set("cmi.core.score.max", "100");
    this.set("cmi.core.score.raw", String(percent));
    var status = state.answered ? "completed" : "incomplete";
    if (this.mastery !== null) status = percent >= this.mastery ? "passed" : state.answered ? "failed" : "incomplete";
    this.set("cmi.core.lesson_status", status);
  };

  // One interaction per question, q1 at index 0: a platform that refuses one
  // gets no more of them, and the score still goes.
  Session.prototype.reportQuestions = function (state) {
    for (var n = 0; n < state.questions.length && this.interactions; ++n) {
      var question = state.questions[n], at = "cmi.interactions." + n + ".";
      this.interactions = this.set(at + "id", "q" + (n + 1), true) && this.set(at + "type", "fill-in", true) &&
                          this.set(at + "student_response", question.response.slice(0, RESPONSE_LIMIT), true) &&
                          this.set(at + "result", question.right ? "correct" : "wrong", true);
    }
  };

  // Returns whether the platform was given every answer.
  Session.prototype.reportAnswers = function (answers) {
    var packed = packAnswers(answers);
    var accepted = this.set("cmi.suspend_data", packed.data);
    if (!packed.whole) this.sayOnce("tooLong", texts.tooLong);
    return accepted && packed.whole;
  };

  // Everything the platform was given since its last successful commit is
  // committed; a commit that fails is made again only after the next judgement.
  Session.prototype.commit = function () {
    if (!this.uncommitted) return;
    var error = this.call("LMSCommit", [""]);
    if (error === "") this.uncommitted = false;
    this.refusal = this.refusal || error;
  };

  Session.prototype.report = function (state) {
    if (this.finished) return;
    this.refusal = "";
    this.reportScore(state);
    this.reportQuestions(state);
    var given = this.reportAnswers(state.answers);
    this.commit();
    if (given && !this.uncommitted) {
      this.forgetOnDevice();
    } else {
      this.keepOnDevice(state.answers);
    }
    if (this.refusal !== "") this.sayOnce("refused", texts.refused + this.refusal + texts.refusedEnd);
  };

  Session.prototype.leave = function (state) {
    if (this.finished) return;
    this.report(state);
    this.set("cmi.core.session_time", timespan(Date.now() - this.startedAt), true);  // the teacher's "time spent"
    this.set("cmi.core.exit", "suspend");
    this.finished = true;
    this.call("LMSFinish", [""]);
  };

  return {
    connect: function (identity, say) {
      var api = findApi();
      if (!api) return null;
      var session = new Session(api, identity, say);
      return session.start() ? session : null;
    },
    // For the tests: the packing of the answers as it goes to the platform.
    packAnswers: packAnswers,
    unpackAnswers: unpackAnswers
  };
})();
