#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows packages signed with a certificate, as a release is signed
when it is given one: a throwaway self-signed certificate made here, the
program, the installer and the MSI signed with it, and each signature
verified by osslsigncode against that certificate. Signed twice, the
installers are the same bytes.

    test_signing.py PACKAGE ICON UNSIGNED_INSTALLERS [unittest options]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(TOP, "packaging", "windows"))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import authenticode  # noqa: E402
from testmain import main  # noqa: E402

PACKAGE, ICON, UNSIGNED = (os.path.abspath(a) for a in sys.argv[1:4])
del sys.argv[1:4]


def verify(path, certificate):
    return subprocess.run(["osslsigncode", "verify", "-CAfile", certificate, "-in", path],
                          capture_output=True, text=True)


class Signing(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="numerillo-signing-")
        cls.certificate = os.path.join(cls.tmp, "certificate.pem")
        cls.key = os.path.join(cls.tmp, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:3072", "-nodes", "-days", "2",
                        "-subj", "/CN=Numerillo test signing/O=The Numerillo developers",
                        "-addext", "extendedKeyUsage=codeSigning",
                        "-keyout", cls.key, "-out", cls.certificate],
                       check=True, capture_output=True)
        cls.package = os.path.join(cls.tmp, os.path.basename(PACKAGE))
        shutil.copytree(PACKAGE, cls.package)
        stamp = int(subprocess.run(["dpkg-parsechangelog", "-l",
                                    os.path.join(TOP, "debian", "changelog"), "-S", "Timestamp"],
                                   check=True, capture_output=True, text=True).stdout)
        authenticode.sign(os.path.join(cls.package, "numerillo.exe"), cls.certificate, cls.key,
                          stamp)
        cls.made = {}
        for run in ("once", "twice"):
            out = subprocess.run([os.path.join(TOP, "packaging", "windows", "make-installers"),
                                  cls.package, ICON, os.path.join(cls.tmp, run),
                                  "--certificate", cls.certificate, "--key", cls.key],
                                 check=True, capture_output=True, text=True).stdout
            # The paths it made, among what makensis and osslsigncode said.
            cls.made[run] = [line for line in out.splitlines()
                             if line.endswith((".exe", ".msi")) and os.path.isfile(line)]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def test_each_is_signed_and_verifies(self):
        for path in [os.path.join(self.package, "numerillo.exe")] + self.made["once"]:
            with self.subTest(file=os.path.basename(path)):
                checked = verify(path, self.certificate)
                print(f"{os.path.basename(path)}: "
                      + "; ".join(line.strip() for line in checked.stdout.splitlines()
                                  if line.strip().startswith(("Signature verification",
                                                              "Subject:"))),
                      file=sys.stderr)
                self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
                self.assertIn("Signature verification: ok", checked.stdout)
                self.assertIn("CN=Numerillo test signing", checked.stdout)

    def test_unsigned_ones_are_not(self):
        for name in os.listdir(UNSIGNED):
            if name.endswith((".exe", ".msi")):
                with self.subTest(file=name):
                    checked = verify(os.path.join(UNSIGNED, name), self.certificate)
                    self.assertNotEqual(checked.returncode, 0)

    def test_signed_twice_the_same(self):
        for once, twice in zip(self.made["once"], self.made["twice"]):
            with open(once, "rb") as a, open(twice, "rb") as b:
                self.assertEqual(a.read(), b.read(), os.path.basename(once))


if __name__ == "__main__":
    main()
