# SPDX-FileCopyrightText: 2027 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the source of a Windows package is, as the licences of its parts
ask of every copy (Numerillo's GPL, Qt's LGPL, GCC's runtime under the GPL):
Numerillo's own tarball, and the Debian source package of each part built
from Debian's sources or taken from Debian's packages. make-zip writes the
list into the package (licenses/SOURCES.txt); fetch-sources fetches what
it lists, to be published beside the packages."""

import os
import re
import subprocess

from release import homepage, version

LISTING = os.path.join("licenses", "SOURCES.txt")
TEXT = """Numerillo {version} per Windows: dove sono i sorgenti
======================================================

Numerillo e le parti che porta con sé sono software libero. I sorgenti di
questo pacchetto sono pubblicati accanto al pacchetto, dove si scarica, nella
cartella Numerillo-{version}-source: il pacchetto dei sorgenti di Numerillo
e i pacchetti sorgente di Debian da cui sono fatti Qt e gli altri file che
non sono di Numerillo. Questi sono anche nell'archivio di Debian, con il loro
nome e la loro versione (apt-get source NOME=VERSIONE). Il sito di Numerillo:
{homepage}

Where the source of Numerillo {version} for Windows is
====================================================

Numerillo and what it carries are free software. The source of this package
is published beside it, where it is downloaded, in the folder
Numerillo-{version}-source: Numerillo's source tarball, and the Debian
source packages Qt and the other files that are not Numerillo's are made
from. These are also in Debian's archive, by name and version (apt-get
source NAME=VERSION). Numerillo's site: {homepage}

Numerillo:
- {tarball}

Debian source packages:
{debian}
"""


def package_of(path):
    """The Debian package a file was installed by."""
    out = subprocess.run(["dpkg-query", "-S", os.path.realpath(path)], check=True,
                         capture_output=True, text=True).stdout
    return out.split(":")[0]


def debian_sources(origins, qt):
    """The Debian source packages, (name, version), that the files come
    from: Qt's, recorded where it was built, and those of the packages
    the other files were taken from, with any whose source their build
    used (Built-Using: GCC's, for mingw-w64's compiler runtime)."""
    with open(os.path.join(qt, "source"), encoding="utf-8") as f:
        found = {tuple(f.read().split())}
    packages = {package_of(o) for o in origins if o.startswith("/usr/")}
    for package in sorted(packages):
        fields = subprocess.run(["dpkg-query", "-W", "-f",
                                 "${source:Package} ${source:Version}\n${Built-Using}", package],
                                check=True, capture_output=True, text=True).stdout
        first, _, built_using = fields.partition("\n")
        found.add(tuple(first.split()))
        found |= set(re.findall(r"([a-z0-9][a-z0-9+.-]+) \(= ([^)]+)\)", built_using))
    return sorted(found)


def tarball():
    return f"numerillo_{version()}.orig.tar.xz"


def listing(origins, qt):
    """The text of licenses/SOURCES.txt."""
    debian = "".join(f"- {name} {number}\n" for name, number in debian_sources(origins, qt))
    return TEXT.format(version=version(), homepage=homepage(), tarball=tarball(),
                       debian=debian.rstrip("\n"))


def listed(package):
    """The Debian source packages a package's SOURCES.txt lists."""
    with open(os.path.join(package, LISTING), encoding="utf-8") as f:
        text = f.read().split("Debian source packages:\n", 1)[1]
    return [tuple(line[2:].split()) for line in text.splitlines() if line.startswith("- ")]
