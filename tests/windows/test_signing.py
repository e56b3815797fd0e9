#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows packages signed, as a release is signed when it is given a
certificate: with a throwaway self-signed one made here, its key once in a
PEM file and once in a SoftHSM2 token (PKCS#11, as a distributor's
hardware token or HSM is reached), the second time time-stamped by a
server on 127.0.0.1 (timestamps.py). Every program and library in the
package and both installers are signed, and each signature verifies with
osslsigncode against that certificate. Signed twice without a time stamp,
the installers are the same bytes; a named server that does not answer, or
a wrong PIN, fails the build.

    test_signing.py BUILD QT_PREFIX UNSIGNED_INSTALLERS [unittest options]
"""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(TOP, "packaging", "windows"))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from authenticode import is_portable_executable  # noqa: E402
from testmain import main  # noqa: E402
from timestamps import TimestampServer  # noqa: E402

BUILD, QT, UNSIGNED = (os.path.abspath(a) for a in sys.argv[1:4])
del sys.argv[1:4]
WINDOWS = os.path.join(TOP, "packaging", "windows")
SOFTHSM = "/usr/lib/softhsm/libsofthsm2.so"
TOKEN_KEY = "pkcs11:token=numerillo-test;object=signing;type=private"


def verify(path, certificate, timestamps=None):
    command = ["osslsigncode", "verify", "-CAfile", certificate, "-in", path]
    if timestamps:
        command[2:2] = ["-TSA-CAfile", timestamps]
    return subprocess.run(command, capture_output=True, text=True)


def closed_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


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
        cls.make_token()
        os.mkdir(os.path.join(cls.tmp, "timestamps"))
        cls.timestamps = TimestampServer(os.path.join(cls.tmp, "timestamps"))
        pem = ["--certificate", cls.certificate, "--key", cls.key]
        cls.token = ["--certificate", cls.certificate, "--key", TOKEN_KEY,
                     "--pkcs11-module", SOFTHSM, "--pin-file", cls.pin]
        cls.made = {run: cls.package(run, pem).stdout.splitlines() for run in ("once", "twice")}
        cls.made["token"] = cls.package("token", cls.token + ["--timestamp", cls.timestamps.url])\
            .stdout.splitlines()
        cls.stamped = cls.timestamps.stamped

    @classmethod
    def make_token(cls):
        """A SoftHSM2 token of this test's own, holding the key."""
        tokens = os.path.join(cls.tmp, "tokens")
        os.mkdir(tokens)
        configuration = os.path.join(cls.tmp, "softhsm2.conf")
        with open(configuration, "w", encoding="utf-8") as f:
            f.write(f"directories.tokendir = {tokens}\nobjectstore.backend = file\n")
        os.environ["SOFTHSM2_CONF"] = configuration
        subprocess.run(["softhsm2-util", "--init-token", "--free", "--label", "numerillo-test",
                        "--so-pin", "87654321", "--pin", "2468"], check=True, capture_output=True)
        # softhsm2-util imports a key in PKCS#8 only.
        pkcs8 = os.path.join(cls.tmp, "key.p8")
        subprocess.run(["openssl", "pkcs8", "-topk8", "-nocrypt", "-in", cls.key, "-out", pkcs8],
                       check=True)
        subprocess.run(["softhsm2-util", "--import", pkcs8, "--token", "numerillo-test",
                        "--label", "signing", "--id", "01", "--pin", "2468"],
                       check=True, capture_output=True)
        os.remove(pkcs8)
        cls.pin = os.path.join(cls.tmp, "pin")
        with open(cls.pin, "w", encoding="utf-8") as f:
            f.write("2468\n")

    @classmethod
    def package(cls, run, signing, check=True):
        """The zip's folder and both installers, made and signed as a release
        makes them; what the tools printed, their paths among it."""
        out = os.path.join(cls.tmp, run)
        made = subprocess.run([os.path.join(WINDOWS, "make-zip"), BUILD, QT, out] + signing,
                              capture_output=True, text=True)
        if made.returncode == 0:
            folder = made.stdout.strip()[:-len(".zip")]
            installers = subprocess.run([os.path.join(WINDOWS, "make-installers"), folder,
                                         os.path.join(BUILD, "resources", "numerillo.ico"), out]
                                        + signing, capture_output=True, text=True)
            made = subprocess.CompletedProcess(made.args, installers.returncode,
                                               made.stdout + installers.stdout + folder + "\n",
                                               made.stderr + installers.stderr)
        if check and made.returncode != 0:
            raise AssertionError(f"{run}: {made.stdout}{made.stderr}")
        return made

    @classmethod
    def tearDownClass(cls):
        cls.timestamps.stop()
        shutil.rmtree(cls.tmp)

    def shipped(self, run):
        """Every PE file the packages of a run ship: the installers, and
        each program and library in the zip's folder."""
        lines = self.made[run]
        files = [line for line in lines if line.endswith((".exe", ".msi")) and os.path.isfile(line)]
        for place, _, names in os.walk(lines[-1]):
            files += [os.path.join(place, n) for n in sorted(names) if is_portable_executable(n)]
        return files

    def test_each_is_signed_and_verifies(self):
        for run, timestamps in (("once", None), ("token", self.timestamps.certificate)):
            shipped = self.shipped(run)
            self.assertTrue(any(p.endswith("Qt6Core.dll") for p in shipped), shipped)
            self.assertTrue(any(p.endswith("libwinpthread-1.dll") for p in shipped), shipped)
            for path in shipped:
                with self.subTest(run=run, file=os.path.relpath(path, self.tmp)):
                    checked = verify(path, self.certificate, timestamps)
                    report = checked.stdout + checked.stderr
                    self.assertEqual(checked.returncode, 0, report)
                    self.assertIn("Signature verification: ok", report)
                    self.assertIn("CN=Numerillo test signing", report)
                    if timestamps:
                        self.assertIn("Timestamp Server Signature verification: ok", report)
                        self.assertIn("CN=Numerillo test time-stamping", report)
                    else:
                        self.assertIn("Timestamp is not available", report)
        self.assertEqual(self.timestamps.failures, [])
        # One more than the files: the uninstaller inside the installer.
        self.assertEqual(self.stamped, len(self.shipped("token")) + 1)
        print(f"signing: {len(self.shipped('once'))} files signed with a PEM key, "
              f"{len(self.shipped('token'))} with a SoftHSM2 key, {self.stamped} time stamps",
              file=sys.stderr)

    def test_unsigned_ones_are_not(self):
        for name in os.listdir(UNSIGNED):
            if name.endswith((".exe", ".msi")):
                with self.subTest(file=name):
                    checked = verify(os.path.join(UNSIGNED, name), self.certificate)
                    self.assertNotEqual(checked.returncode, 0)

    def test_signed_twice_the_same(self):
        once, twice = self.shipped("once"), self.shipped("twice")
        self.assertEqual(len(once), len(twice))
        for a, b in zip(once, twice):
            with open(a, "rb") as first, open(b, "rb") as second:
                self.assertEqual(first.read(), second.read(), os.path.basename(a))

    def test_failures_fail_the_build(self):
        wrong_pin = os.path.join(self.tmp, "wrong-pin")
        with open(wrong_pin, "w", encoding="utf-8") as f:
            f.write("1357\n")
        for why, signing in (
                ("a server that does not answer",
                 self.token + ["--timestamp", f"http://127.0.0.1:{closed_port()}/"]),
                ("a wrong PIN", self.token[:-1] + [wrong_pin]),
                ("a PKCS#11 key without its module", self.token[:4])):
            with self.subTest(why=why):
                made = self.package("failing", signing, check=False)
                self.assertNotEqual(made.returncode, 0, made.stdout)
                self.assertFalse(any(line.endswith(".zip") for line in made.stdout.splitlines()),
                                 made.stdout)


if __name__ == "__main__":
    main()
