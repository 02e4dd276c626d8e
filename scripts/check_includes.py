#!/usr/bin/env python3
"""Fails when a source includes a folder above its own.

The folders of src/ stand in layers: the program on top, then its windows,
then where answers are saved, then the rules of judging, then the quiz and
the small helpers below it. A file may include its own folder and the folders
its layer lists below; the tools reach src/ only through the folders they need.
Prints each include that climbs and exits 1 when there is any.
"""
import pathlib
import re
import sys

BELOW = {
    "codec": [],
    "resources": [],
    "vocabulary": ["resources"],
    "system": ["codec"],
    "quiz": ["system", "vocabulary", "codec"],
    "judging": ["quiz", "vocabulary", "codec"],
    "answers": ["judging", "quiz", "system", "vocabulary", "codec"],
    "ui": ["answers", "judging", "quiz", "system", "vocabulary", "codec", "resources"],
    "app": ["ui", "answers", "judging", "quiz", "system", "vocabulary", "codec", "resources"],
    "web": ["judging", "quiz", "vocabulary", "codec"],
}
# What the tools take from src/: the portable rules and the Windows helpers
# every program of the project starts with.
TOOLS = ["judging", "quiz", "system", "vocabulary", "codec", "resources"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')


def allowed_for(path: pathlib.Path, root: pathlib.Path):
    parts = path.relative_to(root).parts
    if parts[0] == "src":
        folder = parts[1]
        return folder, [folder] + BELOW.get(folder, [])
    if parts[0] == "tools":
        return "tools/" + parts[1], TOOLS + ["stb"]
    return None, None


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    climbs = []
    for path in sorted(list((root / "src").rglob("*")) + list((root / "tools").rglob("*"))):
        if path.suffix not in (".h", ".cpp", ".rc") or not path.is_file():
            continue
        folder, allowed = allowed_for(path, root)
        if folder is None:
            continue
        if not folder.startswith("tools/") and folder not in BELOW:
            climbs.append(f"{path.relative_to(root)}: the folder {folder} has no layer")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and match.group(1) not in allowed:
                climbs.append(f"{path.relative_to(root)}:{number}: {folder} includes {match.group(1)}/")
    for climb in climbs:
        print(climb)
    return 1 if climbs else 0


if __name__ == "__main__":
    sys.exit(main())
