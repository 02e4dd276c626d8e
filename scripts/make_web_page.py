#!/usr/bin/python3
"""Puts the WebAssembly module into the page: fobba-web.html is the page with
the module as base64 in its script element and no quiz."""
import base64
import sys

template, module, output = sys.argv[1:4]
with open(template, encoding="ascii") as f:
    page = f.read()
with open(module, "rb") as f:
    encoded = base64.b64encode(f.read()).decode("ascii")
marker = "@FOBBA_MODULE@"
if page.count(marker) != 1:
    sys.exit("make_web_page: the page must hold " + marker + " once")
with open(output, "w", encoding="ascii", newline="\n") as f:
    f.write(page.replace(marker, encoded))
