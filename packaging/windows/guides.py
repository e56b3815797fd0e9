# SPDX-FileCopyrightText: 2027 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The user guides in the Windows package, as pages any browser opens from
the Start menu: the Italian guide (docs/accessibilita.md, the Start menu's
"Guida") and the README, in English, with the pictures it shows, all in the
package's docs folder. Windows opens no Markdown by itself; Debian's
Python-Markdown makes the pages. A link to what the package carries stays
inside it; any other goes to the project's site, whose tree is the
source's."""

import os
import posixpath
import re

import markdown

import release

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FOLDER = "docs"
# The Start menu's "Guida".
START_MENU_GUIDE = posixpath.join(FOLDER, "guida.html")
# Each guide's source in the tree, its page in FOLDER and its language.
GUIDES = {
    "docs/accessibilita.md": (posixpath.basename(START_MENU_GUIDE), "it"),
    "README.md": ("readme.html", "en"),
}
PAGE = """<!DOCTYPE html>
<!-- SPDX-FileCopyrightText: 2026 The Numerillo developers
     SPDX-License-Identifier: GPL-3.0-or-later -->
<html lang="{language}">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title}</title>
</head>
<body>
<main>
{body}
</main>
</body>
</html>
"""


def page(source, carried, pictures):
    """The guide's page; the pictures it shows are added to pictures."""
    with open(os.path.join(TOP, source), encoding="utf-8") as f:
        text = f.read()
    # The licence header, which the page carries in its own.
    text = re.sub(r"\A<!--.*?-->\n", "", text, flags=re.S)
    title = re.search(r"^# (.+)$", text, re.M).group(1)
    base = posixpath.dirname(source)

    def linked(match):
        target, anchor = match.group(1), match.group(2) or ""
        if "://" in target or target.startswith("mailto:"):
            return match.group(0)
        path = posixpath.normpath(posixpath.join(base, target))
        if path in carried:
            return f"]({carried[path]}{anchor})"
        if path.endswith(".png") and os.path.exists(os.path.join(TOP, path)):
            pictures.add(path)
            return f"]({posixpath.basename(path)})"
        return f"]({release.homepage()}{path}{anchor})"

    text = re.sub(r"\]\(([^)#\s]+)(#[^)\s]*)?\)", linked, text)
    body = markdown.markdown(text, extensions=["tables"], output_format="html")
    return PAGE.format(language=GUIDES[source][1], title=title, body=body)


def write(folder):
    """The pages and their pictures, written in folder's FOLDER: their
    paths in folder, each with where it comes from."""
    carried = {source: name for source, (name, _) in GUIDES.items()}
    pictures = set()
    made = {}
    os.makedirs(os.path.join(folder, FOLDER), exist_ok=True)
    for source, (name, _) in GUIDES.items():
        path = posixpath.join(FOLDER, name)
        with open(os.path.join(folder, path), "w", encoding="utf-8") as f:
            f.write(page(source, carried, pictures))
        made[path] = os.path.join(TOP, source)
    for picture in sorted(pictures):
        path = posixpath.join(FOLDER, posixpath.basename(picture))
        with open(os.path.join(TOP, picture), "rb") as f, \
                open(os.path.join(folder, path), "wb") as out:
            out.write(f.read())
        made[path] = os.path.join(TOP, picture)
    return made
