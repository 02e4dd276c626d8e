#!/usr/bin/python3
"""Puts the WebAssembly module and the learning-platform script into the page:
fobba-web.html is the page with the module as base64 in its script element,
platform.js in a script element of its own, and no quiz.

The page's Content-Security-Policy then lists the SHA-256 of every inline
<script> that holds code (no type, or a JavaScript one; data blocks such as the
module's and the quiz's never run) and of every <style> element, in script-src
and style-src beside their other sources: the browser runs no other script.
quizpack's withInlineHashes (tools/quizpack/web_page.cpp) applies the same rule
to each quiz's page, so a script added to the page here or there is covered."""
import base64
import hashlib
import re
import sys

JAVASCRIPT_TYPES = {"", "text/javascript", "application/javascript", "module"}


def script_runs(attributes):
    match = re.search(r"""type=(?:"([^"]*)"|'([^']*)'|([^\s>]*))""", attributes)
    if match is None:
        return True
    return (match.group(1) or match.group(2) or match.group(3) or "") in JAVASCRIPT_TYPES


def inline_hashes(page, tag):
    hashes = []
    for match in re.finditer(r"<%s(\s[^>]*)?>(.*?)</%s>" % (tag, tag), page, re.S):
        attributes = match.group(1) or ""
        if tag == "script" and not script_runs(attributes):
            continue
        digest = hashlib.sha256(match.group(2).encode("utf-8")).digest()
        source = "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"
        if source not in hashes:
            hashes.append(source)
    return hashes


def with_directive_hashes(policy, directive, hashes):
    parts = policy.split(";")
    for i, part in enumerate(parts):
        words = part.split()
        if not words or words[0] != directive:
            continue
        kept = [w for w in words[1:] if not w.startswith("'sha256-") and w != "'none'"]
        sources = kept + hashes or ["'none'"]
        parts[i] = (" " if i > 0 else "") + " ".join([directive] + sources)
    return ";".join(parts)


def with_inline_hashes(page):
    marker = 'http-equiv="Content-Security-Policy" content="'
    start = page.find(marker)
    if start < 0:
        sys.exit("make_web_page: the page has no Content-Security-Policy")
    start += len(marker)
    end = page.index('"', start)
    policy = page[start:end]
    policy = with_directive_hashes(policy, "script-src", inline_hashes(page, "script"))
    policy = with_directive_hashes(policy, "style-src", inline_hashes(page, "style"))
    return page[:start] + policy + page[end:]


def main():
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
    page = with_inline_hashes(page)
    with open(output, "w", encoding="ascii", newline="\n") as f:
        f.write(page)


if __name__ == "__main__":
    main()
