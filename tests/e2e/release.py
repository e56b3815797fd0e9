# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The release the tests run on, for what is kept a release."""


def _os_release():
    with open("/etc/os-release") as f:
        return {key: value.strip('"') for key, value in
                (line.rstrip("\n").split("=", 1) for line in f if "=" in line)}


def release():
    """As "debian-13"; a release without a number, as Debian unstable is, by
    its code name ("debian-forky")."""
    fields = _os_release()
    version = fields.get("VERSION_ID") or fields.get("VERSION_CODENAME", "")
    return f"{fields.get('ID', 'linux')}-{version}"


def pretty_name():
    """As "Debian GNU/Linux 13 (trixie)"."""
    return _os_release().get("PRETTY_NAME", "")
