#!/usr/bin/python3
"""The web pages of the fixture quizzes in headless Chromium, opened from
file:// with the network off: answers typed and judged, verdict texts and
colours, score, code, hints and answer pictures, the answers kept across a
reload (a field never left too), the answers file downloaded byte for byte and
graded by quizpack to the same verdicts, from the program and from the page,
and an answers file taken back, checked first. A class tablet's "Nouvel
eleve", a phone's sizes, what a screen reader hears, the content policy
against quizzes full of markup, a rebuilt quiz, damaged pages and a browser
without WebAssembly. Screenshots at a phone's and a PC's width go to
build/screens.

usage: page_test.py QUIZZES-DIR SCREENS-DIR [QUIZPACK.exe WINE-RUN]
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

QUIZZES, SCREENS = sys.argv[1], sys.argv[2]
QUIZPACK = sys.argv[3] if len(sys.argv) > 4 else None
WINE_RUN = sys.argv[4] if len(sys.argv) > 4 else None

COLOURS = {
    "BRAVO": "rgb(0, 255, 0)",
    "FAUX": "rgb(255, 0, 0)",
    "Anagramme": "rgb(255, 100, 0)",
    "Quasiment": "rgb(255, 203, 38)",
    "Presque": "rgb(255, 203, 38)",
    "?": "rgb(240, 240, 240)",
}


def page_url(name):
    return "file://" + os.path.join(QUIZZES, "fixtures", name + ".html")


class Browser:
    def __init__(self, downloads):
        self.blank = os.path.join(downloads, "blank.html")
        with open(self.blank, "w") as f:
            f.write("<!DOCTYPE html><title>blank</title>")
        options = Options()
        options.binary_location = "/usr/bin/chromium"
        options.add_argument("--headless=new")
        options.add_argument("--disable-gpu")
        # Nothing may leave the page: no name resolves, and the network is off below.
        options.add_argument("--host-resolver-rules=MAP * ~NOTFOUND")
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                                  "download.prompt_for_download": False})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": 0, "uploadThroughput": 0})
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})

    def open(self, url, width=1280, height=800, fresh=False):
        self.driver.set_window_size(width, height)
        if fresh:  # every file:// page shares one storage: empty it from a page that keeps nothing
            self.driver.get("file://" + self.blank)
            self.driver.execute_script("localStorage.clear()")
        self.driver.get(url)
        self.wait_ready()

    def state(self):
        return self.driver.execute_script("return document.documentElement.getAttribute('data-fobba')")

    def wait_ready(self, wanted="ready"):
        deadline = time.time() + 10
        while time.time() < deadline:
            if self.state() == wanted:
                return
            time.sleep(0.02)
        raise AssertionError("the page did not start: " + self.driver.find_element(By.TAG_NAME, "body").text)

    def wait_for(self, condition, what):
        deadline = time.time() + 5
        while time.time() < deadline:
            if condition():
                return
            time.sleep(0.05)
        raise AssertionError(what)

    def asked(self):
        """The question the page asks in its dialog, or None."""
        return self.driver.execute_script(
            "var d = document.getElementById('ask'); return d.open ? document.getElementById('ask-text').textContent : null")

    def answer(self, yes):
        self.wait_for(lambda: self.asked() is not None, "the page asked nothing")
        self.driver.find_element(By.ID, "ask-yes" if yes else "ask-no").click()
        self.wait_for(lambda: self.asked() is None, "the question stayed")

    def field_values(self):
        return [f.get_attribute("value") for f in self.fields()]

    def fields(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "input.field")

    def verdicts(self):
        return [box.text for box in self.driver.find_elements(By.CSS_SELECTOR, ".feedback")]

    def colours(self):
        return self.driver.execute_script(
            "return Array.from(document.querySelectorAll('.feedback'), b => getComputedStyle(b).backgroundColor)")

    def score(self):
        return tuple(self.driver.execute_script(
            "return [document.getElementById('score').textContent, document.getElementById('code').textContent]"))

    def shot(self, name, width, height):
        self.driver.set_window_size(width, height)
        self.driver.execute_script("window.scrollTo(0, 0); document.activeElement.blur && document.activeElement.blur();")
        self.driver.save_screenshot(os.path.join(SCREENS, name + ".png"))


def wait_for_file(path):
    deadline = time.time() + 10
    while time.time() < deadline:
        if os.path.exists(path) and os.path.getsize(path) > 0 and not os.path.exists(path + ".crdownload"):
            return
        time.sleep(0.05)
    raise AssertionError(path + " was not downloaded")


def right_answers(source):
    """The expected answers of a quiz source, in field order."""
    answers, layout, per_question = [], "", 1
    with open(source, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f]
    for line in lines:
        key, _, value = line.partition(": ")
        if key == "layout":
            layout = value
        elif key == "answers":
            per_question = int(value)
        elif key == "answer":
            answers.append(value)
        elif key == "answer2" and layout != "text" and per_question == 2:
            answers.append(value)
    return answers


def quizpack(*arguments):
    return subprocess.run([WINE_RUN, QUIZPACK] + list(arguments), capture_output=True, timeout=120)


def grade(program, answers):
    """quizpack grade's verdicts, score and code for one answers file."""
    report = quizpack("grade", program, answers).stdout.decode("utf-8")
    head = re.search(r": (\d+) / (\d+), (.*)", report)
    verdicts = re.findall(r"(?:question \d+:|,) (.+?) \(", report)
    return head, verdicts


class Pages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.downloads = tempfile.mkdtemp(prefix="fobba-web-")
        cls.browser = Browser(cls.downloads)

    @classmethod
    def tearDownClass(cls):
        cls.browser.driver.quit()
        shutil.rmtree(cls.downloads, ignore_errors=True)

    def test_text_quiz_judges_keeps_hands_in_and_takes_back(self):
        b = self.browser
        b.open(page_url("text"), fresh=True)
        self.assertEqual(b.driver.title, "Capitales d'Europe")
        self.assertEqual(b.verdicts(), ["?"] * 5)
        self.assertEqual(b.score(), (" 0 / 5", "      "))
        fields = b.fields()
        fields[0].send_keys("paris", Keys.TAB)             # leaving a field judges
        fields[1].send_keys("ath\u00e8nes", Keys.TAB)       # a to z only are upper-cased
        fields[2].send_keys("rom", Keys.ENTER)             # Enter judges, the focus stays
        self.assertEqual(b.driver.switch_to.active_element, fields[2])
        fields[3].click()
        fields[3].send_keys("\u0142", Keys.TAB)            # not in Windows-1252: judged and kept as "?"
        fields[4].send_keys("  OSLO ")
        fields[3].click()
        expected = ["BRAVO", "Quasiment", "Quasiment", "FAUX", "BRAVO"]
        self.assertEqual(b.verdicts(), expected)
        self.assertEqual(b.colours(), [COLOURS[v] for v in expected])
        self.assertEqual(b.score(), (" 2 / 5", "GR-\u20ac1"))
        self.assertIn("BRAVO", b.driver.find_element(By.ID, "announce").text)
        # No request left the page: it holds everything it shows.
        self.assertEqual(b.driver.execute_script("return performance.getEntriesByType('resource').length"), 0)
        b.shot("web-text-pc", 1280, 800)
        b.shot("web-text-phone", 390, 844)

        b.driver.refresh()
        b.wait_ready()
        # Every field as it was on screen; the answers file holds the "?" the player writes.
        self.assertEqual([f.get_attribute("value") for f in b.fields()],
                         ["paris", "ath\u00e8nes", "rom", "\u0142", "  OSLO "])
        self.assertEqual(b.verdicts(), expected)
        self.assertEqual(b.score(), (" 2 / 5", "GR-\u20ac1"))

        b.driver.find_element(By.ID, "download").click()
        answers = os.path.join(self.downloads, "text.txt")
        wait_for_file(answers)
        with open(answers, "rb") as f:
            self.assertEqual(f.read(), b"paris\r\nath\xe8nes\r\nrom\r\n?\r\n  OSLO \r\n")
        if QUIZPACK:
            for quiz in ("text.exe", "text.html"):  # the program and its page are the same quiz
                head, verdicts = grade(os.path.join(QUIZZES, "fixtures", quiz), answers)
                self.assertIsNotNone(head, quiz)
                self.assertEqual((head.group(1), head.group(2), head.group(3)), ("2", "5", "code GR-\u20ac1"))
                self.assertEqual(verdicts, expected)

        taken = os.path.join(self.downloads, "all-right.txt")
        with open(taken, "wb") as f:
            f.write(b"PARIS\r\nATH\xc8NES\r\nROME\r\nVARSOVIE\r\nOSLO")
        b.driver.find_element(By.ID, "resume-file").send_keys(taken)
        self.assertEqual(b.asked(), "Remplacer ce qui est tap\u00e9 par les r\u00e9ponses de ce fichier ?")
        b.answer(True)
        deadline = time.time() + 5
        while b.score()[0] != " 5 / 5" and time.time() < deadline:
            time.sleep(0.05)
        self.assertEqual(b.verdicts(), ["BRAVO"] * 5)
        self.assertEqual(b.fields()[1].get_attribute("value"), "ATH\u00c8NES")
        self.assertEqual(b.score(), (" 5 / 5", "BRAVO-\u0152UVRE"))

    def test_answers_as_pupils_type_them(self):
        """A tablet's apostrophe, an accent typed apart from its letter, a
        ligature typed as two letters and another spelling, judged and saved
        as the Windows player judges and saves them."""
        b = self.browser
        cases = [
            ("typed-exact", ["oeil", "l\u2019\u00e9cole", "e\u0301cole", "la loire"],
             ["Presque", "Quasiment", "BRAVO", "Trop long"], b"oeil\r\nl\x92\xe9cole\r\n\xe9cole\r\nla loire\r\n"),
            ("typed-alike", ["oeil", "l\u2019\u00e9cole", "E\u0301COLE", "la loire"],
             ["BRAVO"] * 4, b"oeil\r\nl\x92\xe9cole\r\n\xc9COLE\r\nla loire\r\n"),
        ]
        for name, typed, expected, saved in cases:
            with self.subTest(name):
                b.open(page_url(name))
                b.driver.execute_script("localStorage.clear()")
                b.driver.refresh()
                b.wait_ready()
                for field, text in zip(b.fields(), typed):
                    field.send_keys(text, Keys.TAB)
                self.assertEqual(b.verdicts(), expected)
                answers = os.path.join(self.downloads, name + ".txt")
                if os.path.exists(answers):
                    os.remove(answers)
                b.driver.find_element(By.ID, "download").click()
                wait_for_file(answers)
                with open(answers, "rb") as f:
                    self.assertEqual(f.read(), saved)

    def test_picture_quiz_uncovers_hints_and_answer_pictures(self):
        b = self.browser
        b.open(page_url("pictures"), fresh=True)
        picture = b.driver.find_element(By.CSS_SELECTOR, "section.question img")
        before = picture.get_attribute("src")
        self.assertTrue(before.startswith("data:image/"))
        hint = b.driver.find_element(By.ID, "hint-1")
        self.assertFalse(hint.is_displayed())
        b.fields()[0].send_keys("rectangle", Keys.ENTER)
        self.assertEqual(b.verdicts()[0], "BRAVO")
        self.assertTrue(hint.is_displayed())
        self.assertEqual(hint.text, "45 sur 100 pixels")
        after = picture.get_attribute("src")
        self.assertTrue(after.startswith("data:image/"))
        self.assertNotEqual(after, before)
        self.assertEqual(b.score(), (" 1 / 5", "P1"))
        b.fields()[1].send_keys("bandes", Keys.ENTER)
        b.shot("web-pictures-pc", 1280, 900)
        b.shot("web-pictures-phone", 390, 844)
        b.fields()[0].send_keys(Keys.BACKSPACE, Keys.ENTER)
        self.assertEqual(b.verdicts()[0], "Quasiment")
        self.assertFalse(hint.is_displayed())
        self.assertEqual(picture.get_attribute("src"), after)  # the answer picture stays
        b.fields()[0].send_keys("E", Keys.ENTER)
        self.assertTrue(hint.is_displayed())
        b.driver.find_element(By.ID, "new-pupil").click()
        b.answer(True)                                          # the next pupil sees the quiz as it starts
        self.assertEqual(picture.get_attribute("src"), before)
        self.assertFalse(hint.is_displayed())
        self.assertEqual(b.score(), (" 0 / 5", "      "))

    def test_every_sample_plays_to_its_last_code_as_the_program_grades_it(self):
        b = self.browser
        folder = os.path.join(QUIZZES, "examples")
        samples = sorted(n[:-5] for n in os.listdir(folder) if n.endswith(".html"))
        self.assertGreaterEqual(len(samples), 5)
        for name in samples:
            with self.subTest(sample=name):
                answers = right_answers(os.path.join(folder, name, name + ".quiz"))
                b.open("file://" + os.path.join(folder, name + ".html"))
                self.assertFalse(b.driver.find_element(By.ID, "message").is_displayed())
                fields = b.fields()
                self.assertEqual(len(fields), len(answers))
                for field, answer in zip(fields, answers):
                    field.send_keys(answer, Keys.TAB)
                self.assertEqual(b.verdicts(), ["BRAVO"] * len(answers))
                count = len(b.driver.find_elements(By.CSS_SELECTOR, "section.question"))
                self.assertEqual(b.score()[0], " %d / %d" % (count, count))
                b.shot("web-" + name + "-pc", 1280, 800)
                b.shot("web-" + name + "-phone", 390, 844)
                if QUIZPACK:
                    b.driver.find_element(By.ID, "download").click()
                    path = os.path.join(self.downloads, name + ".txt")
                    wait_for_file(path)
                    head, verdicts = grade(os.path.join(folder, name + ".exe"), path)
                    self.assertEqual(verdicts, ["BRAVO"] * len(answers))
                    code = b.score()[1]
                    self.assertEqual(head.group(3), "code " + code)

    def test_avi_questions_say_where_they_play(self):
        b = self.browser
        b.open(page_url("video"))
        notes = b.driver.find_elements(By.CSS_SELECTOR, ".only-windows")
        self.assertGreater(len(notes), 0)
        self.assertIn("Windows", notes[0].text)

    def test_page_without_a_quiz_says_so(self):
        b = self.browser
        b.open("file://" + os.path.join(os.path.dirname(QUIZZES), "fobba-web.html"))
        message = b.driver.find_element(By.ID, "message")
        self.assertEqual(message.text, "Erreur dans le d\u00e9cryptage des reponses")
        self.assertEqual(b.score(), (" 0 / 0", "      "))

    def test_a_right_answer_changed_and_never_left_is_no_longer_counted_after_a_reload(self):
        b = self.browser
        b.open(page_url("text"), fresh=True)
        fields = b.fields()
        fields[0].send_keys("paris", Keys.TAB)
        self.assertEqual(b.score()[0], " 1 / 5")
        fields[0].click()
        fields[0].send_keys(Keys.END, Keys.BACKSPACE * 3)   # "pa", never left
        time.sleep(0.6)
        b.driver.execute_script("window.stop(); location.reload()")
        b.wait_ready()
        self.assertEqual(b.field_values()[0], "pa")
        self.assertNotEqual(b.verdicts()[0], "BRAVO")
        self.assertEqual(b.score()[0], " 0 / 5")

    def test_a_field_never_left_is_kept_downloaded_and_forgotten_for_the_next_pupil(self):
        b = self.browser
        b.open(page_url("text"), fresh=True)
        b.driver.find_element(By.ID, "pupil-name").send_keys("L\u00e9a")
        fields = b.fields()
        fields[0].send_keys("paris", Keys.TAB)
        fields[1].send_keys("ath")                          # typed, never left
        time.sleep(0.6)                                     # kept within a second, without a pagehide
        b.driver.execute_script("window.stop(); location.reload()")
        b.wait_ready()
        self.assertEqual(b.field_values(), ["paris", "ath", "", "", ""])
        # Judged on what it shows, as the Windows player judges what it reads back.
        self.assertEqual(b.verdicts(), ["BRAVO", "FAUX", "?", "?", "?"])
        self.assertEqual(b.driver.find_element(By.ID, "pupil-name").get_attribute("value"), "L\u00e9a")
        b.fields()[1].send_keys(Keys.END, "\u00e8nes", Keys.F2)  # F2 takes the field as it stands
        answers = os.path.join(self.downloads, "text - L\u00e9a.txt")
        wait_for_file(answers)
        with open(answers, "rb") as f:
            self.assertEqual(f.read(), b"paris\r\nath\xe8nes\r\n\r\n\r\n\r\n")
        if QUIZPACK:
            run = quizpack("grade", os.path.join(QUIZZES, "fixtures", "text.html"), answers)
            self.assertIn("L\u00e9a", run.stdout.decode("utf-8"))

        b.driver.find_element(By.ID, "new-pupil").click()
        self.assertEqual(b.asked(), "Effacer les r\u00e9ponses de cet appareil pour ce quiz ?")
        b.driver.save_screenshot(os.path.join(SCREENS, "web-new-pupil.png"))
        b.answer(False)
        self.assertEqual(b.field_values()[0], "paris")
        b.driver.find_element(By.ID, "new-pupil").click()
        b.answer(True)
        for _ in range(2):  # emptied, and still after a reload
            self.assertEqual(b.field_values(), [""] * 5)
            self.assertEqual(b.verdicts(), ["?"] * 5)
            self.assertEqual(b.score(), (" 0 / 5", "      "))
            self.assertEqual(b.driver.find_element(By.ID, "pupil-name").get_attribute("value"), "")
            b.driver.refresh()
            b.wait_ready()
        self.assertIsNone(b.asked())

    def test_phone_sizes_sticky_score_and_no_sideways_scrolling(self):
        b = self.browser
        d = b.driver
        d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                          {"width": 360, "height": 640, "deviceScaleFactor": 2, "mobile": True})
        try:
            for name in ("text", "pictures-two-answers", "sound", "markup"):
                with self.subTest(page=name):
                    b.open(page_url(name), fresh=True)
                    small = d.execute_script("""
                        return Array.from(document.querySelectorAll('input, button'))
                          .filter(e => e.offsetParent !== null && e.getAttribute('aria-hidden') !== 'true')
                          .map(e => [e.id || e.className || e.textContent, e.getBoundingClientRect().height,
                                     e.getBoundingClientRect().width, e.tagName == 'INPUT'
                                       ? parseFloat(getComputedStyle(e).fontSize) : 99])
                          .filter(([n, h, w, f]) => h < 44 || w < 44 || f < 16)""")
                    self.assertEqual(small, [])
                    for field in b.fields():
                        field.send_keys("y a", Keys.TAB)
                    self.assertEqual(d.execute_script(  # every verdict whole in its box
                        "return Array.from(document.querySelectorAll('.feedback'))"
                        ".filter(e => e.scrollWidth > e.clientWidth).map(e => e.textContent)"), [])
                    last = b.fields()[-1]
                    last.click()
                    shown, scrolled = d.execute_script("""
                        var s = document.getElementById('score').getBoundingClientRect();
                        var hit = document.elementFromPoint(s.left + s.width / 2, s.top + s.height / 2);
                        return [s.top >= 0 && s.bottom <= innerHeight && document.getElementById('bar').contains(hit),
                                window.scrollY > 0]""")
                    self.assertTrue(shown)
                    if name in ("pictures-two-answers", "sound"):  # longer than the screen
                        self.assertTrue(scrolled)
                    self.assertTrue(d.execute_script(  # and the field is not under the bar
                        "return arguments[0].getBoundingClientRect().top >= "
                        "document.getElementById('bar').getBoundingClientRect().bottom", last))
            b.open("file://" + os.path.join(QUIZZES, "examples", "capitales.html"), fresh=True)
            b.fields()[0].send_keys("paris", Keys.TAB)
            b.fields()[1].send_keys("berlin", Keys.TAB)
            d.execute_script("window.scrollTo(0, 0); document.activeElement.blur()")
            d.save_screenshot(os.path.join(SCREENS, "web-capitales-360x640.png"))
            d.execute_script("window.scrollTo(0, 400)")
            d.save_screenshot(os.path.join(SCREENS, "web-capitales-360x640-scrolled.png"))
            d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                              {"width": 320, "height": 640, "deviceScaleFactor": 2, "mobile": True})
            for name in ("text", "pictures-two-answers", "markup"):
                b.open(page_url(name))
                self.assertLessEqual(d.execute_script("return document.documentElement.scrollWidth"), 320, name)
        finally:
            d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_a_long_code_shows_whole_on_a_phone_and_a_pc(self):
        b = self.browser
        for width, height in ((1280, 800), (360, 640)):
            b.open(page_url("markup"), width, height, fresh=True)
            b.fields()[0].send_keys("<i>", Keys.TAB)
            code = b.driver.find_element(By.ID, "code")
            self.assertEqual(code.text, "PORTE-DE-BRANDEBOURG-ET-BERLIN")
            whole = b.driver.execute_script("""
                var c = arguments[0], r = c.getBoundingClientRect();
                return c.scrollWidth <= c.clientWidth && r.left >= 0 && r.right <= document.documentElement.clientWidth""",
                code)
            self.assertTrue(whole, width)
            b.shot("web-markup-%d" % width, width, height)

    def test_one_live_region_says_each_verdict_once_and_fields_are_named_by_their_question(self):
        b = self.browser
        b.open(page_url("text"), fresh=True)
        d = b.driver
        d.execute_script("""
            window.liveChanges = [];
            document.querySelectorAll('[aria-live], [role=status], [role=alert], [role=log], output').forEach(r => {
              if (r.getAttribute('aria-live') === 'off') return;
              new MutationObserver(() => window.liveChanges.push(r.id)).observe(r, {childList: true, subtree: true,
                                                                                   characterData: true});
            });""")
        fields = b.fields()
        fields[2].send_keys("rome", Keys.TAB)
        fields[3].send_keys("var", Keys.ENTER)
        time.sleep(0.1)
        self.assertEqual(d.execute_script("return window.liveChanges"), ["announce", "announce"])
        self.assertEqual(d.find_element(By.ID, "announce").get_attribute("textContent"), "Question 4 : " + b.verdicts()[3])
        names = [n for n in self.accessible_names(d) if n.startswith("R\u00e9ponse")]
        self.assertEqual(names[0], "R\u00e9ponse \u00e0 la question 1 : Capitale de la France ?")
        self.assertEqual(len(names), 5)
        b.open(page_url("pictures"))
        names = [n for n in self.accessible_names(d) if n.startswith("R\u00e9ponse")]
        self.assertEqual(names[0], "R\u00e9ponse (question 1) Image haute et \u00e9troite")
        # The focus shows as a black ring inside a white one, 3 and 3 pixels.
        b.fields()[0].click()
        ring = d.execute_script("var s = getComputedStyle(document.activeElement); "
                                "return [s.outlineStyle, s.outlineWidth, s.outlineColor, s.boxShadow]")
        self.assertEqual(ring, ["solid", "3px", "rgb(0, 0, 0)", "rgb(255, 255, 255) 0px 0px 0px 6px"])

    @staticmethod
    def accessible_names(driver):
        tree = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
        return [n["name"]["value"] for n in tree["nodes"]
                if n.get("role", {}).get("value") == "textbox" and "name" in n]

    def test_the_policy_runs_the_pages_own_script_only_and_markup_shows_as_text(self):
        b = self.browser
        d = b.driver
        watch = d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.violations = [];
            document.addEventListener('securitypolicyviolation', e => window.violations.push(e.violatedDirective));"""})
        try:
            b.open(page_url("markup"), fresh=True)
            policy = d.execute_script(
                "return document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]').content")
            self.assertRegex(policy, r"script-src 'wasm-unsafe-eval'( 'sha256-[A-Za-z0-9+/=]{44}')+;")
            self.assertEqual(policy.count("'sha256-"), 1 + d.execute_script(  # every script that runs, and the style
                "return document.querySelectorAll('script:not([type])').length"))
            self.assertRegex(policy, r"style-src 'sha256-[A-Za-z0-9+/=]{44}';")
            self.assertNotIn("unsafe-inline", policy)
            self.assertNotIn("'unsafe-eval'", policy)
            self.assertEqual(d.title, "</script><script>window.pwned=1</script> `Titre` \"deux\" 'trois'")
            self.assertEqual(d.find_element(By.ID, "author").text, "<img src=x onerror=\"window.pwned=2\">")
            self.assertIn("${window.pwned=4} <style>", d.find_element(By.ID, "headline").text)
            self.assertEqual(d.find_element(By.ID, "question-1").text,
                             "<b>gras</b> & </script><svg onload=window.pwned=5> ?")
            fields = b.fields()
            fields[0].send_keys("<i>", Keys.TAB)
            fields[1].send_keys("'\"`", Keys.TAB)
            self.assertEqual(b.verdicts(), ["BRAVO", "BRAVO"])
            self.assertEqual(b.score()[1], "<script>window.pwned=8</script>")
            self.assertEqual(d.execute_script("return document.querySelectorAll('img, svg, a[href], b, i').length"), 0)
            self.assertIsNone(d.execute_script("return window.pwned"))
            self.assertEqual(d.execute_script("return window.violations"), [])
            # An injected script is refused by the policy itself.
            d.execute_script("var s = document.createElement('script'); s.textContent = 'window.pwned = 9';"
                             "document.body.appendChild(s);")
            time.sleep(0.1)
            self.assertIsNone(d.execute_script("return window.pwned"))
            self.assertEqual(d.execute_script("return window.violations"), ["script-src-elem"])
        finally:
            d.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": watch["identifier"]})

    def test_another_quizs_file_is_named_before_it_replaces_anything(self):
        b = self.browser
        b.open(page_url("text"), fresh=True)
        b.fields()[0].send_keys("lyon", Keys.TAB)
        other = os.path.join(self.downloads, "autre quiz.txt")
        with open(other, "wb") as f:
            f.write(b"ROUGE\r\nVERT\r\nBLEU\r\n")
        b.driver.find_element(By.ID, "resume-file").send_keys(other)
        self.assertEqual(b.asked(), "Ce fichier ne semble pas venir de ce quiz : le reprendre quand m\u00eame ?")
        self.assertIn("3 lignes", b.driver.find_element(By.ID, "ask-detail").text)
        b.answer(False)
        self.assertEqual(b.field_values(), ["lyon", "", "", "", ""])
        utf8 = os.path.join(self.downloads, "utf8.txt")
        with open(utf8, "wb") as f:
            f.write("PARIS\r\nATH\u00c8NES\r\nROME\r\nVARSOVIE\r\nOSLO\r\n".encode("utf-8"))
        b.driver.find_element(By.ID, "resume-file").send_keys(utf8)
        self.assertIn("UTF-8", b.driver.find_element(By.ID, "ask-detail").text)
        b.answer(True)
        b.wait_for(lambda: b.score()[0] == " 5 / 5", "the UTF-8 file was not taken")
        self.assertEqual(b.field_values()[1], "ATH\u00c8NES")

    @unittest.skipUnless(QUIZPACK, "needs quizpack")
    def test_a_rebuilt_quiz_offers_the_answers_of_its_earlier_version(self):
        b = self.browser
        work = tempfile.mkdtemp(prefix="fobba-rebuilt-")
        try:
            with open(os.path.join(QUIZZES, "fixtures", "text", "text.quiz"), encoding="utf-8") as f:
                source = f.read()
            mended = source.replace("Capitale de la Gr\u00e8ce ?", "Capitale de la Gr\u00e9ce ?")
            self.assertNotEqual(mended, source)
            with open(os.path.join(work, "text.quiz"), "w", encoding="utf-8") as f:
                f.write(mended)
            page = os.path.join(work, "text.html")
            run = quizpack("build", os.path.join(work, "text.quiz"), "--html", "-o", page,
                           "--player", os.path.join(os.path.dirname(QUIZZES), "fobba-web.html"))
            self.assertEqual(run.returncode, 0, run.stderr)
            b.open(page_url("text"), fresh=True)
            b.fields()[0].send_keys("paris", Keys.TAB)
            b.fields()[1].send_keys("athenes", Keys.TAB)
            b.driver.get("file://" + page)
            self.assertEqual(b.asked(), "Reprendre vos r\u00e9ponses de la version pr\u00e9c\u00e9dente ?")
            b.answer(True)
            self.assertEqual(b.field_values(), ["paris", "athenes", "", "", ""])
            self.assertEqual(b.verdicts()[:2], ["BRAVO", "Quasiment"])
            b.driver.refresh()  # now kept under the new quiz
            b.wait_ready()
            self.assertIsNone(b.asked())
            self.assertEqual(b.field_values()[0], "paris")
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def test_damaged_pages_say_so_and_a_browser_without_webassembly_shows_the_questions(self):
        b = self.browser
        d = b.driver
        with open(os.path.join(QUIZZES, "fixtures", "text.html"), encoding="utf-8") as f:
            page = f.read()
        quiz_at = page.index('"quizText":"') + 20
        module_at = page.index('<script id="fobba-module"') + 200
        damaged = {
            "bad-base64": page[:quiz_at] + "!!" + page[quiz_at + 2:],
            "bad-module": page[:module_at] + "AAAAAAAA" + page[module_at + 8:],
            "cut-10": page[:len(page) * 10 // 100],  # inside the page's own script: it never runs
            "cut-30": page[:len(page) * 30 // 100],
            "cut-90": page[:len(page) * 90 // 100],
        }
        work = tempfile.mkdtemp(prefix="fobba-damaged-")
        try:
            for name, text in damaged.items():
                with self.subTest(damage=name):
                    path = os.path.join(work, name + ".html")
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(text)
                    d.get("file://" + path)
                    b.wait_for(lambda: "demandez-la \u00e0 nouveau \u00e0 votre professeur" in
                               d.find_element(By.TAG_NAME, "body").text, "no message for " + name)
                    self.assertNotIn("WebAssembly", d.find_element(By.TAG_NAME, "body").text)
                    if name == "cut-30":
                        d.save_screenshot(os.path.join(SCREENS, "web-damaged.png"))
                    self.assertEqual(d.execute_script(
                        "return Array.from(document.querySelectorAll('button')).filter(e => e.offsetParent).length"), 0)
        finally:
            shutil.rmtree(work, ignore_errors=True)

        hide = d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})
        try:
            d.get(page_url("text"))
            b.wait_ready("no-wasm")
            body = d.find_element(By.TAG_NAME, "body").text
            self.assertIn("Capitales d'Europe", body)
            self.assertIn("Capitale de la Gr\u00e8ce ?", body)
            self.assertIn("ne sait pas juger les r\u00e9ponses", body)
            self.assertIn("Chrome, Edge, Firefox ou Safari", body)
            self.assertEqual(d.execute_script(
                "return Array.from(document.querySelectorAll('button, input')).filter(e => e.offsetParent).length"), 0)
            b.shot("web-without-webassembly", 1280, 800)
        finally:
            d.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": hide["identifier"]})

    def test_printing_shows_answers_and_verdicts_without_buttons(self):
        b = self.browser
        d = b.driver
        b.open(page_url("text"), fresh=True)
        d.find_element(By.ID, "pupil-name").send_keys("Jules")
        b.fields()[0].send_keys("paris", Keys.TAB)
        self.assertFalse(d.find_element(By.ID, "pupil").is_displayed())
        d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            self.assertEqual(d.find_element(By.ID, "pupil").text, "\u00c9l\u00e8ve : Jules")  # on paper, the name
            self.assertEqual(d.execute_script(
                "return Array.from(document.querySelectorAll('button')).filter(e => e.offsetParent).length"), 0)
            self.assertEqual(d.execute_script(
                "return getComputedStyle(document.querySelector('.feedback')).printColorAdjust"), "exact")
            self.assertEqual(b.colours()[0], COLOURS["BRAVO"])
            b.shot("web-text-print", 800, 1000)
        finally:
            d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})


if __name__ == "__main__":
    os.makedirs(SCREENS, exist_ok=True)
    unittest.main(argv=sys.argv[:1], verbosity=2)
