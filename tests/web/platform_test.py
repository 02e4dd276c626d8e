#!/usr/bin/python3
"""The packages for learning platforms (quizpack build --scorm): each manifest
read as Moodle reads it, and the page played in a platform's frame against a
real SCORM 1.2 runtime (npm's scorm-again, installed by scripts/setup.sh). The
platform's page and the unpacked package are served over http from 127.0.0.1,
as platforms serve packages; headless Chromium plays the pupil. A screenshot
goes to build/screens.

usage: platform_test.py QUIZZES-DIR SCREENS-DIR SCORM-AGAIN-DIST QUIZPACK.exe WINE-RUN
"""
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

QUIZZES, SCREENS, SCORM_AGAIN, QUIZPACK, WINE_RUN = sys.argv[1:6]
HERE = os.path.dirname(os.path.abspath(__file__))
CP = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
ADLCP = "{http://www.adlnet.org/xsd/adlcp_rootv1p2}"
SUSPEND_LIMIT = 4096


def packages():
    """Every package the build made: the fixtures' and the samples'."""
    found = []
    for kind in ("fixtures", "examples"):
        folder = os.path.join(QUIZZES, kind)
        found += [os.path.join(folder, n) for n in sorted(os.listdir(folder)) if n.endswith(".zip")]
    return found


def title_of_source(source):
    with open(source, encoding="utf-8") as f:
        for line in f:
            if line.startswith("title: "):
                return line[len("title: "):].rstrip("\n")
    return ""


def read_manifest(package):
    """The package's manifest checked as Moodle checks it on upload; its SCO's page and its title."""
    with zipfile.ZipFile(package) as z:
        names = z.namelist()
        assert z.testzip() is None, "an entry's CRC does not match"
        assert "imsmanifest.xml" in names, "no imsmanifest.xml at the root of the zip: " + repr(names)
        root = ElementTree.fromstring(z.read("imsmanifest.xml"))
    assert root.tag == CP + "manifest"
    assert root.findtext(CP + "metadata/" + CP + "schema") == "ADL SCORM"
    assert root.findtext(CP + "metadata/" + CP + "schemaversion") == "1.2"
    organizations = root.find(CP + "organizations")
    organization = organizations.findall(CP + "organization")
    assert len(organization) == 1 and organization[0].get("identifier") == organizations.get("default")
    items = organization[0].findall(CP + "item")
    assert len(items) == 1
    resources = {r.get("identifier"): r for r in root.iter(CP + "resource")}
    scos = [r for r in resources.values() if r.get(ADLCP + "scormtype") == "sco"]
    assert len(scos) == 1 and scos[0].get("type") == "webcontent"
    assert resources[items[0].get("identifierref")] is scos[0]
    hrefs = [scos[0].get("href")] + [f.get("href") for f in root.iter(CP + "file")]
    for href in hrefs:
        assert href in names, href + " is not in the zip"
    assert sorted(set(hrefs) | {"imsmanifest.xml"}) == sorted(names), "files in the zip that the manifest does not list"
    return root, scos[0].get("href"), items[0].findtext(CP + "title")


class Server:
    """The platform's web server: a folder over http on 127.0.0.1, on a port of its own."""

    def __init__(self, folder):
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join(5)


class Platform:
    """Headless Chromium on the platform's page; the pupil's page in its frame."""

    def __init__(self, url):
        self.url = url
        options = Options()
        options.binary_location = "/usr/bin/chromium"
        options.add_argument("--headless=new")
        options.add_argument("--disable-gpu")
        # Nothing but the platform's own server is reached.
        options.add_argument("--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1")
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_window_size(1280, 800)

    def visit(self, page, cmi, settings=None):
        """Opens the activity for a learner: the runtime loaded with cmi, the package's page in its frame."""
        d = self.driver
        d.switch_to.default_content()
        d.get(self.url + "lms.html")
        d.execute_script("launch(arguments[0], arguments[1], arguments[2])", cmi, page, settings or {})
        d.switch_to.frame("sco")
        deadline = time.time() + 10
        while d.execute_script("return document.documentElement.getAttribute('data-fobba')") != "ready":
            if time.time() > deadline:
                raise AssertionError("the page did not start: " + d.find_element(By.ID, "message").text)
            time.sleep(0.02)

    def leave(self):
        """The pupil leaves: the frame goes; what the platform stored comes back."""
        d = self.driver
        d.switch_to.default_content()
        d.execute_script("closeActivity()")
        return d.execute_script("return stored()")

    def shot(self, name):
        d = self.driver
        d.execute_script("window.scrollTo(0, 0); document.activeElement.blur && document.activeElement.blur();")
        d.switch_to.default_content()
        d.save_screenshot(os.path.join(SCREENS, name + ".png"))
        d.switch_to.frame("sco")

    def on_platform(self, script):
        d = self.driver
        d.switch_to.default_content()
        try:
            return d.execute_script(script)
        finally:
            if d.find_elements(By.ID, "sco"):
                d.switch_to.frame("sco")

    def calls(self):
        return self.on_platform("return calls")

    def cmi(self):
        return self.on_platform("return stored()")

    def fields(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "input.field")

    def values(self):
        return self.driver.execute_script("return Array.from(document.querySelectorAll('input.field'), f => f.value)")

    def verdicts(self):
        return self.driver.execute_script(
            "return Array.from(document.querySelectorAll('.feedback'), b => b.textContent)")

    def fill(self, texts):
        """Types each text into its field, as fast as a script can: each field is judged as it is left."""
        self.driver.execute_script("""
            var fields = document.querySelectorAll('input.field');
            arguments[0].forEach(function (text, i) {
              if (text === null) return;
              fields[i].value = text;
              fields[i].dispatchEvent(new FocusEvent('blur'));
            });""", texts)


def refused(calls):
    return [c for c in calls if c["error"] != "0"]


def interactions(cmi):
    found = cmi.get("interactions", {})
    return [found[str(i)] for i in range(len(found))]


class Packages(unittest.TestCase):
    def test_every_manifest_is_read_as_moodle_reads_it(self):
        made = packages()
        self.assertGreaterEqual(len(made), 10)
        identifiers = set()
        for package in made:
            with self.subTest(package=os.path.basename(package)):
                root, page, title = read_manifest(package)
                name = os.path.basename(package)[:-4]
                self.assertEqual(page, name + ".html")
                self.assertEqual(title, title_of_source(os.path.join(package[:-4], name + ".quiz")) or "Quiz Fobba")
                with zipfile.ZipFile(package) as z, open(package[:-4] + ".html", "rb") as f:
                    self.assertEqual(z.read(page), f.read())  # the page build --html writes
                identifiers.add(root.get("identifier"))
        self.assertEqual(len(identifiers), len(made))  # each quiz a package of its own

    def test_a_manifest_below_the_root_is_found_by_this_check(self):
        folder = tempfile.mkdtemp(prefix="fobba-scorm-")
        try:
            nested = os.path.join(folder, "nested.zip")
            with zipfile.ZipFile(os.path.join(QUIZZES, "fixtures", "text.zip")) as z, zipfile.ZipFile(nested, "w") as out:
                for name in z.namelist():
                    out.writestr("text/" + name, z.read(name))
            with self.assertRaises(AssertionError):
                read_manifest(nested)
        finally:
            shutil.rmtree(folder, ignore_errors=True)


class Sittings(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="fobba-platform-")
        shutil.copy(os.path.join(HERE, "lms.html"), cls.root)
        shutil.copy(os.path.join(SCORM_AGAIN, "scorm12.min.js"), cls.root)
        cls.server = Server(cls.root)
        cls.platform = Platform(cls.server.url)

    @classmethod
    def tearDownClass(cls):
        cls.platform.driver.quit()
        cls.server.stop()
        shutil.rmtree(cls.root, ignore_errors=True)

    def unpack(self, package, name):
        """The package as the platform unpacks it, in a folder of the server; the page's address there."""
        _, page, _ = read_manifest(package)
        with zipfile.ZipFile(package) as z:
            z.extractall(os.path.join(self.root, name))
        return name + "/" + page

    def test_a_sitting_reaches_the_gradebook_and_resumes_on_another_visit(self):
        p = self.platform
        page = self.unpack(os.path.join(QUIZZES, "fixtures", "text.zip"), "text")
        p.visit(page, {"core": {"student_id": "e1", "student_name": "Dupont, Marie", "entry": "ab-initio"}})
        pupil = p.driver.find_element(By.ID, "pupil")
        self.assertEqual(pupil.text, "\u00c9l\u00e8ve : Marie Dupont")
        fields = p.fields()
        fields[0].send_keys("paris", Keys.TAB)
        fields[1].send_keys("ath\u00e8nes", Keys.TAB)
        fields[2].send_keys("rome", Keys.ENTER)
        cmi = p.cmi()
        core = cmi["core"]
        self.assertEqual((core["score"]["raw"], core["score"]["min"], core["score"]["max"]), ("40", "0", "100"))
        self.assertEqual(core["lesson_status"], "incomplete")
        self.assertEqual([(i["id"], i["type"], i["student_response"], i["result"]) for i in interactions(cmi)], [
            ("q1", "fill-in", "paris", "correct"), ("q2", "fill-in", "ath\u00e8nes", "wrong"),
            ("q3", "fill-in", "rome", "correct"), ("q4", "fill-in", "", "wrong"), ("q5", "fill-in", "", "wrong")])
        calls = p.calls()
        self.assertEqual(calls[0]["call"], "LMSInitialize")
        self.assertIn("LMSCommit", [c["call"] for c in calls])
        # The optional elements a platform may not give (mastery_score here) are
        # read once and their error taken as "none"; nothing else is refused.
        self.assertEqual([c["args"][0] for c in refused(calls) if c["call"] != "LMSGetValue"], [])
        p.shot("web-platform")

        fields[3].send_keys("varsovie", Keys.TAB)
        fields[4].send_keys("osl")  # being typed when the pupil leaves
        stored = p.leave()
        self.assertEqual(stored["core"]["exit"], "suspend")
        self.assertEqual(stored["core"]["lesson_status"], "completed")
        self.assertEqual(stored["core"]["score"]["raw"], "60")
        self.assertEqual(interactions(stored)[4]["student_response"], "osl")
        calls = p.on_platform("return calls")
        self.assertEqual(calls[-1]["call"], "LMSFinish")
        times = [c["args"][1] for c in calls if c["call"] == "LMSSetValue" and c["args"][0] == "cmi.core.session_time"]
        self.assertEqual(len(times), 1)
        self.assertRegex(times[0], r"^\d\d:\d\d:\d\d$")
        self.assertEqual(refused([c for c in calls if c["call"] != "LMSGetValue"]), [])
        self.assertLessEqual(len(stored["suspend_data"]), SUSPEND_LIMIT)

        # Another day, on another device: the platform gives back what it kept,
        # and now has a mastery score of 80.
        stored["core"]["entry"] = "resume"
        stored["student_data"]["mastery_score"] = "80"
        p.driver.execute_script("localStorage.clear()")
        p.visit(page, stored)
        self.assertEqual(p.values(), ["paris", "ath\u00e8nes", "rome", "varsovie", "osl"])
        self.assertEqual(p.verdicts(), ["BRAVO", "Quasiment", "BRAVO", "BRAVO", "Quasiment"])
        self.assertEqual(p.driver.find_element(By.ID, "score").text, " 3 / 5")
        self.assertEqual(p.cmi()["core"]["lesson_status"], "failed")  # every field answered, 60 below 80
        p.fields()[1].clear()
        p.fields()[1].send_keys("ATH\u00c8NES", Keys.TAB)
        p.fields()[4].send_keys(Keys.END, "o", Keys.TAB)
        self.assertEqual(p.verdicts(), ["BRAVO"] * 5)
        core = p.cmi()["core"]
        self.assertEqual((core["score"]["raw"], core["lesson_status"]), ("100", "passed"))
        self.assertFalse(p.driver.find_element(By.ID, "message").is_displayed())
        p.leave()

    def test_a_platform_that_cannot_store_leaves_the_answers_on_screen_and_in_the_browser(self):
        p = self.platform
        page = self.unpack(os.path.join(QUIZZES, "fixtures", "text.zip"), "text-refused")
        # The runtime commits to its server, which refuses (this server takes no POST).
        learner = {"core": {"student_id": "e4", "student_name": "Roux, Hugo", "entry": "ab-initio"}}
        p.visit(page, learner, {"lmsCommitUrl": self.server.url + "commit"})
        fields = p.fields()
        fields[0].send_keys("paris", Keys.TAB)
        fields[1].send_keys("rome", Keys.TAB)
        message = p.driver.find_element(By.ID, "message")
        self.assertTrue(message.is_displayed())
        self.assertIn("La plateforme n'a pas tout enregistr\u00e9", message.text)
        self.assertEqual(p.values()[:2], ["paris", "rome"])
        self.assertEqual(p.verdicts()[:2], ["BRAVO", "FAUX"])
        commits = [c for c in p.calls() if c["call"] == "LMSCommit"]
        self.assertEqual(len(commits), 3)  # at start and after each judgement, once each
        self.assertTrue(all(c["error"] != "0" for c in commits))
        p.shot("web-platform-refused")
        p.leave()
        # Back on the same device, the attempt goes on from what the browser kept.
        learner["core"]["entry"] = "resume"
        p.visit(page, learner)
        self.assertEqual(p.values(), ["paris", "rome", "", "", ""])
        self.assertEqual(p.verdicts(), ["BRAVO", "FAUX", "?", "?", "?"])
        p.leave()

    def test_a_page_opened_in_a_window_of_its_own_finds_the_platform_of_its_opener(self):
        p = self.platform
        page = self.unpack(os.path.join(QUIZZES, "fixtures", "text.zip"), "text-window")
        d = p.driver
        d.switch_to.default_content()
        d.get(p.url + "lms.html")
        platform_window = d.current_window_handle
        d.execute_script("launch(arguments[0], arguments[1], {}, true)",
                         {"core": {"student_id": "e5", "student_name": "Blanc, Zo\u00e9", "entry": "ab-initio"}}, page)
        deadline = time.time() + 10
        while len(d.window_handles) < 2 and time.time() < deadline:
            time.sleep(0.05)
        d.switch_to.window([h for h in d.window_handles if h != platform_window][0])
        while d.execute_script("return document.documentElement.getAttribute('data-fobba')") != "ready":
            self.assertLess(time.time(), deadline, "the page did not start")
            time.sleep(0.02)
        self.assertEqual(d.find_element(By.ID, "pupil").text, "\u00c9l\u00e8ve : Zo\u00e9 Blanc")
        p.fields()[0].send_keys("paris", Keys.TAB)
        d.close()
        d.switch_to.window(platform_window)
        cmi = d.execute_script("return stored()")
        self.assertEqual((cmi["core"]["score"]["raw"], cmi["core"]["exit"]), ("20", "suspend"))
        self.assertEqual(d.execute_script("return calls[calls.length - 1].call"), "LMSFinish")

    def test_ninety_six_long_answers_fit_and_more_are_kept_by_the_browser(self):
        p = self.platform
        folder = os.path.join(self.root, "long-source")
        os.makedirs(folder)
        source = os.path.join(folder, "long.quiz")
        title = "Tom & Jerry <\"l'\u00e9t\u00e9\"> : 96 questions"
        with open(source, "w", encoding="utf-8") as f:
            f.write("title: %s\nlayout: text\nanswers: 1\n" % title)
            for n in range(1, 97):
                f.write("\nquestion: Question %d ?\nanswer: R%d\n" % (n, n))
        package = os.path.join(folder, "long.zip")
        run = subprocess.run([WINE_RUN, QUIZPACK, "build", source, "--scorm", "-o", package], capture_output=True,
                             timeout=120)
        self.assertEqual(run.returncode, 0, run.stderr.decode("utf-8", "replace"))
        self.assertEqual(read_manifest(package)[2], title)
        page = self.unpack(package, "long")

        # Forty characters in every field, with accents, and the packing's own signs in one.
        typed = [("R\u00e9ponse %02d, \u00e9l\u00e8ve \u00e0 c\u00f4t\u00e9 : " % n).ljust(40, "x") for n in range(1, 97)]
        typed[0] = "100 % juste | ou pas ? " .ljust(40, "y")
        self.assertTrue(all(len(t) == 40 for t in typed))
        p.visit(page, {"core": {"student_id": "e2", "student_name": "Martin, Paul", "entry": "ab-initio"}})
        p.fill(typed)
        stored = p.leave()
        self.assertLessEqual(len(stored["suspend_data"]), SUSPEND_LIMIT)
        stored["core"]["entry"] = "resume"
        p.visit(page, stored)
        self.assertEqual(p.values(), typed)
        self.assertFalse(p.driver.find_element(By.ID, "message").is_displayed())

        # One field at its full length is more than the platform keeps: the page says
        # so, gives the platform what fits and keeps the whole in this browser.
        longest = ("La derni\u00e8re r\u00e9ponse, la plus longue " * 8)[:259]
        p.fill([None] * 95 + [longest])
        message = p.driver.find_element(By.ID, "message")
        self.assertTrue(message.is_displayed())
        self.assertIn("trop longues", message.text)
        p.shot("web-platform-too-long")
        stored = p.leave()
        self.assertLessEqual(len(stored["suspend_data"]), SUSPEND_LIMIT)
        self.assertEqual(refused([c for c in p.on_platform("return calls") if c["call"] != "LMSGetValue"]), [])
        stored["core"]["entry"] = "resume"
        p.visit(page, stored)
        self.assertEqual(p.values(), typed[:95] + [longest])
        p.leave()

        # A new attempt, by the next pupil on the same device, starts empty.
        p.visit(page, {"core": {"student_id": "e3", "student_name": "Petit, L\u00e9a", "entry": "ab-initio"}})
        self.assertEqual(p.values(), [""] * 96)
        p.leave()


if __name__ == "__main__":
    os.makedirs(SCREENS, exist_ok=True)
    unittest.main(argv=sys.argv[:1], verbosity=2)
