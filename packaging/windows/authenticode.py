# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Authenticode signatures with Debian's osslsigncode, for make-zip and
make-installers: SHA-256 and the program's name.

The key is a PEM file, or a key in a hardware token or HSM, named by its
PKCS#11 URI ("pkcs11:token=…;object=…;type=private") and reached through
the token's PKCS#11 module with libp11's engine; a PIN, if the token asks
for one, is read from a file, never from the command line. The certificate
is a PEM file either way.

With no time-stamping server, the signing time is the one given (the
release's), so that the same file signed twice gives the same bytes; such a
signature lapses with its certificate. Given a server (RFC 3161), each
signature is counter-signed by it, with the time it is made: it stays valid
after the certificate expires, and osslsigncode fails if the server does
not answer."""

import os
import subprocess


class Signer:
    def __init__(self, certificate, key, module=None, pin_file=None, timestamp=None):
        if key.startswith("pkcs11:") != bool(module):
            raise ValueError("a PKCS#11 key needs its module, and a module a PKCS#11 key")
        self.certificate, self.key = certificate, key
        self.module, self.pin_file, self.timestamp = module, pin_file, timestamp

    def command(self, stamp, source, target):
        command = ["osslsigncode", "sign", "-certs", self.certificate, "-key", self.key]
        if self.module:
            command += ["-pkcs11module", self.module]
        if self.pin_file:
            command += ["-readpass", self.pin_file]
        if self.timestamp:
            command += ["-ts", self.timestamp]
        else:
            command += ["-time", str(stamp)]
        return command + ["-h", "sha256", "-n", "Numerillo", "-in", source, "-out", target]

    def sign(self, path, stamp):
        """Signs the file in place."""
        signed = path + ".signed"
        done = subprocess.run(self.command(stamp, path, signed), capture_output=True, text=True)
        if done.returncode != 0:
            raise RuntimeError(f"osslsigncode could not sign {path}:\n{done.stdout}{done.stderr}")
        os.replace(signed, path)

    def shell_command(self, stamp):
        """The same, as the command line makensis runs on "%1". numerillo.nsi
        holds it in single quotes, and the shell reads it: each argument
        goes in double quotes, and none may hold a character either reads."""
        arguments = self.command(stamp, "%1", "%1.signed")
        for argument in arguments:
            if any(c in argument for c in "'\"$`\\"):
                raise ValueError(f"makensis cannot pass this to osslsigncode: {argument}")
        return " ".join(f'"{a}"' for a in arguments) + ' && mv "%1.signed" "%1"'


def is_portable_executable(path):
    return path.lower().endswith((".exe", ".dll"))


def add_arguments(parser):
    """The options each packaging script takes for signing."""
    parser.add_argument("--certificate", help="the code-signing certificate (PEM)")
    parser.add_argument("--key", help="its key: a PEM file, or a PKCS#11 URI")
    parser.add_argument("--pkcs11-module", help="the token's PKCS#11 module, for a PKCS#11 key")
    parser.add_argument("--pin-file", help="a file holding the token's PIN")
    parser.add_argument("--timestamp", help="an RFC 3161 time-stamping server's URL")


def signer_from(parser, args):
    """The Signer the options name, or None if they name no certificate."""
    if not args.certificate and not args.key:
        if args.pkcs11_module or args.pin_file or args.timestamp:
            parser.error("signing options need --certificate and --key")
        return None
    if not args.certificate or not args.key:
        parser.error("a certificate needs its key, and a key its certificate")
    try:
        return Signer(os.path.abspath(args.certificate),
                      args.key if args.key.startswith("pkcs11:") else os.path.abspath(args.key),
                      args.pkcs11_module, args.pin_file and os.path.abspath(args.pin_file),
                      args.timestamp)
    except ValueError as error:
        parser.error(str(error))
