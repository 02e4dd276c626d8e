#!/usr/bin/python3
"""Puts the WebAssembly module and the learning-platform script into the page:
fobba-web.html is the page with the module as base64 in its script element,
platform.js in a script element of its own, and no quiz."""
import base64
import sys

template, module, platform, output = sys.argv[1:5]
with open(template, encoding="ascii") as f:
    page = f.read()
with open(module, "rb") as f:
    encoded = base64.b64encode(f.read()).decode("ascii")
with open(platform, encoding="ascii") as f:
    script = f.read()
# Inside a script element, these would end it or change how it is read.
if "</script" in script.lower() or "<!--" in script:
    sys.exit("make_web_page: " + platform + " must hold neither </script nor <!--")
for marker, value in (("@FOBBA_MODULE@", encoded), ("@FOBBA_PLATFORM@", script)):
    if page.count(marker) != 1:
        sys.exit("make_web_page: the page must hold " + marker + " once")
    page = page.replace(marker, value)
with open(output, "w", encoding="ascii", newline="\n") as f:
    f.write(page)
