#!/usr/bin/python3
"""Judges every pair that verdict_pairs writes (on standard input) in the
WebAssembly module, inside headless Chromium, under every combination of a
quiz's judging options (accented capitals, optional accents, alike
apostrophes, several spellings), and requires the native verdicts.

usage: verdict_pairs | same_verdicts.py fobba.wasm
"""
import base64
import os
import sys

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

JUDGE_ALL = """
const [moduleBase64, pairs, done] = arguments;
const bytesOf = (hex) => hex === "-" ? new Uint8Array(0) : new Uint8Array(hex.match(/../g).map((h) => parseInt(h, 16)));
const hexOf = (bytes) => bytes.length === 0 ? "-" : Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
const binary = atob(moduleBase64);
const wasm = Uint8Array.from(binary, (c) => c.charCodeAt(0));
const wasi = new Proxy({}, { get: () => () => 52 });
WebAssembly.instantiate(wasm, { wasi_snapshot_preview1: wasi }).then(({ instance }) => {
  const m = instance.exports;
  m._initialize();
  const different = [];
  for (const [expectedHex, typedHex, ...nativeHex] of pairs) {
    const expected = bytesOf(expectedHex), typed = bytesOf(typedHex);
    const at = m.fobba_input(expected.length + typed.length + 2);
    const input = new Uint8Array(m.memory.buffer, at, expected.length + typed.length + 2);
    input.set(expected, 0);
    input[expected.length] = 0;
    input.set(typed, expected.length + 1);
    input[expected.length + typed.length + 1] = 0;
    nativeHex.forEach((native, options) => {
      const length = m.fobba_verdict_of_pair(expected.length, typed.length, options);
      const web = hexOf(new Uint8Array(m.memory.buffer, m.fobba_output_bytes(), length));
      if (web !== native) different.push([expectedHex, typedHex, options, native, web]);
    });
  }
  done(different);
}, (error) => done([["module", String(error)]]));
"""


def main():
    with open(sys.argv[1], "rb") as f:
        module = base64.b64encode(f.read()).decode("ascii")
    pairs = [line.split(" ") for line in sys.stdin.read().splitlines() if line]
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    options.add_argument("--headless=new")
    options.add_argument("--disable-gpu")
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.set_script_timeout(60)
        different = driver.execute_async_script(JUDGE_ALL, module, pairs)
    finally:
        driver.quit()
    for item in different[:10]:
        print("different:", item)
    print(f"{len(pairs)} pairs, {len(different)} different verdicts")
    combinations = {len(pair) - 2 for pair in pairs}
    if combinations != {16}:
        print("each pair needs a verdict for each of the 16 combinations of options")
        return 1
    return 0 if len(pairs) > 3000 and not different else 1


if __name__ == "__main__":
    sys.exit(main())
