#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds Numerillo's Debian source and binary packages with dpkg-buildpackage
(scripts/deb) and checks them with Debian's own tools: lintian on the
.changes, hardening-check on the packaged program, dpkg-deb on the package and
apt-get on its dependencies.

Usage: test_debian.py SOURCE_DIR [--built DIR | --output DIR] [unittest options]

The build is done once, with DEB_BUILD_OPTIONS=nocheck: the unit and widget
tests that dh_auto_test would run have run already in this test run. With
--built, the packages already in DIR are checked instead: scripts/release/package
builds them with their tests in a clean root of each release, and checks them
there with this same test. With --output, the packages are built into DIR
and left there, for a later run with --built.

The dependencies are checked against Debian's archive with apt-get's
simulation, which any user may run: that case is a class of its own
(Dependencies), which CTest runs as a test of its own.
"""

import glob
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from testmain import main  # noqa: E402

SOURCE = None
BUILT = None  # a folder of packages built beforehand
OUTPUT = None  # a folder to build them into and leave them in
APP_ID = "it.numerillo.Numerillo"

# The info and pedantic tags lintian --pedantic still gives, each explained
# in docs/packaging.md: on unstable, the overrides that only Debian 12 and 13
# use, and three things Debian 12 still needs (debhelper compat 13, the
# Priority field, Rules-Requires-Root).
EXPLAINED_INFO_TAGS = {"unused-override",
                       "package-uses-old-debhelper-compat-version",
                       "redundant-priority-optional-field",
                       "redundant-rules-requires-root-no-field"}


def run(argv, **kw):
    return subprocess.run(argv, capture_output=True, text=True, **kw)


def gcc_major():
    """The major version of the compiler the package was built with."""
    return int(run(["gcc", "-dumpversion"]).stdout.split(".")[0])


def toolchain_marks_control_flow_protection():
    """Whether this release's toolchain, with Debian's flags, marks a program
    as protected at all (tests/packaging/toolchain-cf-protection says why not)."""
    out = run([os.path.join(SOURCE, "tests", "packaging", "toolchain-cf-protection")])
    print(out.stdout.strip(), file=sys.stderr)
    return out.returncode == 0


class Packages(unittest.TestCase):
    """The packages, built once for the class or taken from --built."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="numerillo-deb-")
        if BUILT:
            cls.packages = BUILT
        else:
            cls.packages = OUTPUT or cls.tmp.name
            out = run([os.path.join(SOURCE, "scripts", "deb"), cls.packages], cwd=SOURCE,
                      env=dict(os.environ, DEB_BUILD_OPTIONS="nocheck"))
            assert out.returncode == 0, out.stdout[-4000:] + out.stderr[-4000:]
        cls.changes = glob.glob(os.path.join(cls.packages, "*.changes"))
        assert len(cls.changes) == 1, cls.changes
        cls.changes = cls.changes[0]
        debs = glob.glob(os.path.join(cls.packages, "numerillo_*.deb"))
        assert len(debs) == 1, debs
        cls.deb = debs[0]
        cls.unpacked = os.path.join(cls.tmp.name, "unpacked")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.unpacked], check=True)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()


class DebianPackage(Packages):
    def field(self, name):
        return run(["dpkg-deb", "-f", self.deb, name]).stdout.strip()

    def test_source_package(self):
        dsc = glob.glob(os.path.join(self.packages, "*.dsc"))
        self.assertEqual(len(dsc), 1)
        with open(dsc[0]) as f:
            fields = f.read()
        self.assertIn("Format: 3.0 (quilt)", fields)
        self.assertRegex(fields, r"numerillo_1\.0\.0\.orig\.tar\.xz")
        self.assertRegex(fields, r"numerillo_1\.0\.0-1\.debian\.tar\.xz")
        orig = glob.glob(os.path.join(self.packages, "*.orig.tar.xz"))[0]
        listing = run(["tar", "-tJf", orig]).stdout.splitlines()
        self.assertIn("numerillo-1.0.0/CMakeLists.txt", listing)
        self.assertEqual([n for n in listing if "/debian/" in n], [],
                         "the upstream tarball carries debian/")

    def test_control_fields(self):
        self.assertRegex(os.path.basename(self.deb), r"^numerillo_1\.0\.0-1_[a-z0-9]+\.deb$")
        self.assertEqual(self.field("Package"), "numerillo")
        self.assertEqual(self.field("Section"), "education")
        self.assertTrue(self.field("Maintainer"))
        depends = [d.split()[0] for d in self.field("Depends").split(", ")]
        # Debian 13 renamed Qt's core library in its 64-bit time transition.
        core = "libqt6core6t64" if "libqt6core6t64" in depends else "libqt6core6"
        for needed in ["libqt6widgets6", "libqt6gui6", core, "fonts-liberation",
                       "qt6-qpa-plugins"]:
            self.assertIn(needed, depends)
        # The alert sound's library is loaded when a wrong answer first needs
        # it: not a dependency, and not recommended (it brings the sound stack).
        self.assertNotIn("libcanberra0", depends)
        self.assertEqual(self.field("Recommends"), "at-spi2-core, qt6-translations-l10n")
        self.assertIn("libcanberra-pulse", self.field("Suggests"))

    def test_contents(self):
        listing = run(["dpkg-deb", "-c", self.deb]).stdout
        for path in ["./usr/bin/numerillo", f"./usr/share/applications/{APP_ID}.desktop",
                     f"./usr/share/metainfo/{APP_ID}.metainfo.xml",
                     f"./usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
                     f"./usr/share/icons/hicolor/48x48/apps/{APP_ID}.png",
                     "./usr/share/man/man1/numerillo.1.gz",
                     "./usr/share/doc/numerillo/copyright",
                     "./usr/share/doc/numerillo/changelog.Debian.gz",
                     # The user guides, compressed.
                     "./usr/share/doc/numerillo/README.md.gz",
                     "./usr/share/doc/numerillo/accessibilita.md.gz"]:
            self.assertIn(path, listing)
        # Debian's changelog once, not a second copy under the upstream name.
        self.assertNotIn("./usr/share/doc/numerillo/changelog.gz", listing)

    def test_lintian_clean(self):
        # Source and binary packages, all of them, as an upload would be checked.
        out = run(["lintian", "--pedantic", "--display-info", "--fail-on", "error,warning",
                   self.changes])
        tags = [line for line in out.stdout.splitlines() if re.match(r"^[EWIP]: ", line)]
        print("lintian --pedantic:", *(tags or ["(nothing)"]), sep="\n  ", file=sys.stderr)
        self.assertEqual([t for t in tags if t[:2] in ("E:", "W:")], [], out.stdout + out.stderr)
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
        # "I: numerillo source: tag …" or "I: numerillo: tag …"
        names = {re.match(r"^.: \S+(?: \S+)?: (\S+)", t).group(1) for t in tags
                 if t[:2] in ("I:", "P:")}
        unexplained = names - EXPLAINED_INFO_TAGS
        self.assertEqual(unexplained, set(), "info tags docs/packaging.md does not explain")

    def test_hardened(self):
        program = os.path.join(self.unpacked, "usr", "bin", "numerillo")
        out = run(["hardening-check", "--verbose", program])
        print(out.stdout, file=sys.stderr)
        report = dict(line.strip().split(": ", 1) for line in out.stdout.splitlines()
                      if line.startswith(" ") and ": " in line)
        for feature in ("Position Independent Executable", "Stack protected",
                        "Read-only relocations", "Immediate binding"):
            self.assertTrue(report[feature].startswith("yes"), f"{feature}: {report[feature]}")
        # Fortify replaces a call only where the compiler knows the size of
        # the object written: the answer reader's memcpy, inlined from
        # std::string growing on the heap, and (GCC 14) the memmove of Qt's
        # QList growing on the heap are calls whose sizes it cannot know;
        # (GCC 16) the memset that zeroes the help grid's table of cells is
        # the compiler's own call, not one in the source to check.
        unprotected = set(re.findall(r"unprotected: (\S+)", out.stdout))
        unprotectable = {"memcpy", "memmove"} | ({"memset"} if gcc_major() >= 16 else set())
        self.assertTrue(report["Fortify Source functions"].startswith("yes")
                        or unprotected <= unprotectable, out.stdout)
        if toolchain_marks_control_flow_protection():
            self.assertTrue(report["Control flow integrity"].startswith("yes"), out.stdout)

    def test_no_run_path(self):
        # A run path would have the loader look for libraries in /usr/bin
        # before the system's own folders.
        program = os.path.join(self.unpacked, "usr", "bin", "numerillo")
        out = run(["readelf", "--dynamic", program])
        self.assertEqual(out.returncode, 0, out.stderr)
        paths = [line.strip() for line in out.stdout.splitlines()
                 if re.search(r"\((RPATH|RUNPATH)\)", line)]
        self.assertEqual(paths, [])


class Dependencies(Packages):
    def test_dependencies_resolve(self):
        # Against an empty package database, so that the answer is the same
        # whatever this machine has installed, the package itself included:
        # every dependency must come from the archive.
        with tempfile.NamedTemporaryFile() as empty_status:
            out = run(["apt-get", "install", "--simulate", "--no-install-recommends",
                       "-o", f"Dir::State::status={empty_status.name}", self.deb])
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
        self.assertIn("Inst numerillo", out.stdout)


if __name__ == "__main__":
    SOURCE = os.path.abspath(sys.argv.pop(1))
    if len(sys.argv) > 2 and sys.argv[1] == "--built":
        BUILT = os.path.abspath(sys.argv[2])
        del sys.argv[1:3]
    elif len(sys.argv) > 2 and sys.argv[1] == "--output":
        OUTPUT = os.path.abspath(sys.argv[2])
        del sys.argv[1:3]
    main()
