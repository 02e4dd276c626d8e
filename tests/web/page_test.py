#!/usr/bin/python3
"""The web pages of the fixture quizzes in headless Chromium, opened from
file:// with the network off: answers typed and judged, verdict texts and
colours, score, code, hints and answer pictures, the answers kept across a
reload, the answers file downloaded byte for byte and graded by quizpack to the
same verdicts, and an answers file taken back. Screenshots at a phone's and a
PC's width go to build/screens.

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

    def open(self, url, width=1280, height=800):
        self.driver.set_window_size(width, height)
        self.driver.get(url)
        self.wait_ready()

    def wait_ready(self):
        deadline = time.time() + 10
        while time.time() < deadline:
            if self.driver.execute_script("return document.documentElement.getAttribute('data-fobba')") == "ready":
                return
            time.sleep(0.02)
        raise AssertionError("the page did not start: " + self.driver.find_element(By.ID, "message").text)

    def fields(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "input.field")

    def verdicts(self):
        return [box.text for box in self.driver.find_elements(By.CSS_SELECTOR, "output.feedback")]

    def colours(self):
        return self.driver.execute_script(
            "return Array.from(document.querySelectorAll('output.feedback'), b => getComputedStyle(b).backgroundColor)")

    def score(self):
        return self.driver.find_element(By.ID, "score").text, self.driver.find_element(By.ID, "code").get_attribute("value")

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


def grade(program, answers):
    """quizpack grade's verdicts, score and code for one answers file."""
    run = subprocess.run([WINE_RUN, QUIZPACK, "grade", program, answers], capture_output=True, timeout=120)
    report = run.stdout.decode("utf-8")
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
        b.open(page_url("text"))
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
        self.assertEqual([f.get_attribute("value") for f in b.fields()],
                         ["paris", "ath\u00e8nes", "rom", "?", "  OSLO "])
        self.assertEqual(b.verdicts(), expected)
        self.assertEqual(b.score(), (" 2 / 5", "GR-\u20ac1"))

        b.driver.find_element(By.ID, "download").click()
        answers = os.path.join(self.downloads, "text.txt")
        wait_for_file(answers)
        with open(answers, "rb") as f:
            self.assertEqual(f.read(), b"paris\r\nath\xe8nes\r\nrom\r\n?\r\n  OSLO \r\n")
        if QUIZPACK:
            head, verdicts = grade(os.path.join(QUIZZES, "fixtures", "text.exe"), answers)
            self.assertIsNotNone(head)
            self.assertEqual((head.group(1), head.group(2), head.group(3)), ("2", "5", "code GR-\u20ac1"))
            self.assertEqual(verdicts, expected)

        taken = os.path.join(self.downloads, "all-right.txt")
        with open(taken, "wb") as f:
            f.write(b"PARIS\r\nATH\xc8NES\r\nROME\r\nVARSOVIE\r\nOSLO")
        b.driver.find_element(By.ID, "resume-file").send_keys(taken)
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
            ("typed-exact", ["l\u2019\u00e9cole", "e\u0301cole", "oeil", "la loire"],
             ["Quasiment", "BRAVO", "Presque", "Trop long"], b"l\x92\xe9cole\r\n\xe9cole\r\noeil\r\nla loire\r\n"),
            ("typed-alike", ["l\u2019\u00e9cole", "E\u0301COLE", "oeil", "la loire"],
             ["BRAVO"] * 4, b"l\x92\xe9cole\r\n\xc9COLE\r\noeil\r\nla loire\r\n"),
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
        b.open(page_url("pictures"))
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


if __name__ == "__main__":
    os.makedirs(SCREENS, exist_ok=True)
    unittest.main(argv=sys.argv[:1], verbosity=2)
