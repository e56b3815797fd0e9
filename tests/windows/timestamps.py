# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""An RFC 3161 time-stamping server on 127.0.0.1, for the signing test: a
throwaway authority of its own, whose replies OpenSSL's `ts -reply` makes,
as a public server's would be made."""

import http.server
import os
import subprocess
import tempfile
import threading

CONFIGURATION = """[ tsa ]
default_tsa = numerillo_test
[ numerillo_test ]
serial = {folder}/serial
signer_cert = {folder}/certificate.pem
signer_key = {folder}/key.pem
signer_digest = sha256
default_policy = 1.3.6.1.4.1.4146.2.3
digests = sha256, sha384, sha512
ess_cert_id_alg = sha256
"""


class TimestampServer:
    def __init__(self, folder):
        self.folder = folder
        self.certificate = os.path.join(folder, "certificate.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:3072", "-nodes", "-days", "2",
                        "-subj", "/CN=Numerillo test time-stamping",
                        "-addext", "extendedKeyUsage=critical,timeStamping",
                        "-keyout", os.path.join(folder, "key.pem"), "-out", self.certificate],
                       check=True, capture_output=True)
        with open(os.path.join(folder, "tsa.cnf"), "w", encoding="utf-8") as f:
            f.write(CONFIGURATION.format(folder=folder))
        with open(os.path.join(folder, "serial"), "w", encoding="utf-8") as f:
            f.write("01\n")
        self.stamped = 0
        self.failures = []
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                query = self.rfile.read(int(self.headers["Content-Length"]))
                reply = server.reply(query)
                self.send_response(200 if reply else 500)
                self.send_header("Content-Type", "application/timestamp-reply")
                self.send_header("Content-Length", str(len(reply)))
                self.end_headers()
                self.wfile.write(reply)

            def log_message(self, *args):
                pass

        self.http = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.http.server_address[1]}/"
        self.thread = threading.Thread(target=self.http.serve_forever, daemon=True)
        self.thread.start()

    def reply(self, query):
        with tempfile.NamedTemporaryFile(dir=self.folder) as f:
            f.write(query)
            f.flush()
            made = subprocess.run(["openssl", "ts", "-reply", "-config",
                                   os.path.join(self.folder, "tsa.cnf"), "-queryfile", f.name],
                                  capture_output=True)
        if made.returncode != 0:
            self.failures.append(made.stderr.decode(errors="replace"))
            return b""
        self.stamped += 1
        return made.stdout

    def stop(self):
        self.http.shutdown()
        self.http.server_close()
