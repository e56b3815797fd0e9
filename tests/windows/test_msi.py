#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The MSI's tables, as a validator and a Group Policy deployment read
them (msitools' msiinfo): a package code of each build's own, the Start
menu shortcut's key path in HKCU (ICE43, ICE38), the versions of the
versioned files, the entry's folder and links, and a neutral language.

    test_msi.py PACKAGE ICON MSI [unittest options]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(TOP, "packaging", "windows"))
import release  # noqa: E402
from authenticode import is_portable_executable  # noqa: E402
from testmain import main  # noqa: E402

PACKAGE, ICON, MSI = (os.path.abspath(a) for a in sys.argv[1:4])
del sys.argv[1:4]
HKCU = "1"


def table(msi, name):
    """A table's rows, each a list of its columns (below its three lines of
    column names, types and keys)."""
    out = subprocess.run(["msiinfo", "export", msi, name], check=True, capture_output=True,
                         text=True).stdout
    return [line.split("\t") for line in out.splitlines()[3:]]


def summary(msi):
    """The summary's fields, by the names msiinfo gives them."""
    out = subprocess.run(["msiinfo", "suminfo", msi], check=True, capture_output=True,
                         text=True).stdout
    return dict((name.strip(), value.strip()) for name, _, value in
                (line.partition(":") for line in out.splitlines()) if value)


def package_code(msi):
    return summary(msi)["Revision number (UUID)"]


class Msi(unittest.TestCase):
    def test_package_code_is_each_builds_own(self):
        tmp = tempfile.mkdtemp(prefix="numerillo-msi-")
        self.addCleanup(shutil.rmtree, tmp)
        package = os.path.join(tmp, os.path.basename(PACKAGE))
        shutil.copytree(PACKAGE, package)
        codes = {}
        for build in ("same", "another"):
            if build == "another":
                # Another build of the same version: one file differs.
                with open(os.path.join(package, "licenses", "Numerillo", "GPL-3.0-or-later.txt"),
                          "a", encoding="utf-8") as f:
                    f.write("\n")
            subprocess.run([os.path.join(TOP, "packaging", "windows", "make-installers"), package,
                            ICON, os.path.join(tmp, build)], check=True, capture_output=True)
            made, = (n for n in os.listdir(os.path.join(tmp, build)) if n.endswith(".msi"))
            codes[build] = package_code(os.path.join(tmp, build, made))
        self.assertEqual(codes["same"], package_code(MSI))
        self.assertNotEqual(codes["another"], codes["same"])
        self.assertRegex(codes["same"], r"^\{[0-9A-F-]{36}\}$")

    def test_shortcut_components_keyed_in_hkcu(self):
        registry = {row[0]: row for row in table(MSI, "Registry")}
        components = {row[0]: row for row in table(MSI, "Component")}
        shortcuts = table(MSI, "Shortcut")
        self.assertTrue(shortcuts)
        for shortcut in shortcuts:
            with self.subTest(shortcut=shortcut[0]):
                key_path = components[shortcut[3]][5]
                self.assertIn(key_path, registry, "the key path is no registry value")
                self.assertEqual(registry[key_path][1], HKCU)

    def test_versioned_files_carry_their_versions(self):
        versions = {row[2].split("|")[-1]: row[4] for row in table(MSI, "File")}
        expected = {}
        for place, _, names in os.walk(PACKAGE):
            for name in names:
                if is_portable_executable(name):
                    expected[name] = release.file_version(os.path.join(place, name)) or ""
        self.assertEqual(expected["numerillo.exe"], release.version() + ".0")
        self.assertTrue(expected["Qt6Core.dll"].startswith("6."), expected)
        self.assertEqual({n: versions[n] for n in expected}, expected)

    def test_entry_has_its_folder_and_links(self):
        properties = dict(row[:2] for row in table(MSI, "Property"))
        self.assertEqual(properties["ARPURLINFOABOUT"], release.homepage())
        self.assertEqual(properties["ARPHELPLINK"], release.help_link())
        setting, = (row for row in table(MSI, "CustomAction") if row[2] == "ARPINSTALLLOCATION")
        self.assertEqual(setting[3], "[INSTALLDIR]")
        sequence = {row[0]: int(row[2]) for row in table(MSI, "InstallExecuteSequence")}
        # Once INSTALLDIR is final, before the entry is written.
        self.assertLess(sequence["CostFinalize"], sequence[setting[0]])
        self.assertLess(sequence[setting[0]], sequence["RegisterProduct"])

    def test_language_is_neutral(self):
        properties = dict(row[:2] for row in table(MSI, "Property"))
        self.assertEqual(properties["ProductLanguage"], "0")
        self.assertEqual(summary(MSI)["Template"], "x64;0")


if __name__ == "__main__":
    main()
