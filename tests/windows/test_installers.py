#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows installers under Wine: installed, played, upgraded, removed.

    test_installers.py INSTALLERS OLDER PACKAGE WINDOWS_BUILD LINUX_BUILD
                       [unittest options]

INSTALLERS holds Numerillo-VERSION-setup.exe and Numerillo-VERSION-x64.msi,
OLDER the same made with a lower version, for the upgrades; PACKAGE,
WINDOWS_BUILD and LINUX_BUILD are test_wine.py's. Each test has a fresh Wine
prefix. What an installer made is listed before it runs, after it and after
the uninstall: every file and folder of drive C and every registry key and
value. The uninstall must take away everything the install made.
"""

import glob
import os
import shutil
import subprocess
import sys

import wine
from wine import LOADED, WineTestCase, wait_for

sys.path.insert(0, os.path.join(wine.HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(wine.HERE, "..", "..", "packaging", "windows"))
import release  # noqa: E402
from testmain import main  # noqa: E402

INSTALLERS, OLDER = wine.arguments(2)
wine.setup(*wine.arguments(3))
LAYOUT = wine.LAYOUT
UNINSTALL = r"Software\Microsoft\Windows\CurrentVersion\Uninstall"
# What Windows Installer makes for itself the first time it installs
# anything, and keeps: every Windows has them. (In a fresh Wine prefix
# they come with the first MSI.)
WINDOWS_INSTALLER_OWN = {
    "C:/windows/Installer",
    r"HKEY_LOCAL_MACHINE\Software\Classes\Installer",
    r"HKEY_LOCAL_MACHINE\Software\Classes\Installer\Features",
    r"HKEY_LOCAL_MACHINE\Software\Classes\Installer\Products",
    r"HKEY_LOCAL_MACHINE\Software\Classes\Installer\UpgradeCodes",
    r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UpgradeCodes",
    r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData",
    r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18",
    r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18"
    r"\Components",
    r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18"
    r"\Products",
}


def one(pattern, folder):
    found = glob.glob(os.path.join(folder, pattern))
    assert len(found) == 1, (pattern, folder, found)
    return found[0]


def version_of(path):
    return os.path.basename(path).split("-")[1]


class Installing(WineTestCase):
    setup_exe = one("Numerillo-*-setup.exe", INSTALLERS)
    msi = one("Numerillo-*-x64.msi", INSTALLERS)
    older_setup = one("Numerillo-*-setup.exe", OLDER)
    older_msi = one("Numerillo-*-x64.msi", OLDER)

    @classmethod
    def setUpClass(cls):
        pass  # a desktop of each test's own, below

    def setUp(self):
        # A fresh prefix for each test: what one installs, the next must not see.
        self.desk = wine.WineDesktop()
        self.desk.start()
        self.addCleanup(self.desk.stop)

    def run_wine(self, *argv):
        """A Windows program to its end, and every program it started."""
        status = subprocess.run(["wine", *argv], env=self.desk.env, capture_output=True,
                                timeout=4 * LOADED).returncode
        subprocess.run(["wineserver", "-w"], env=self.desk.env, timeout=4 * LOADED)
        return status

    def entries(self, snapshot):
        """The keys of the list of installed programs that name Numerillo."""
        keys = {k.rsplit("\\", 1)[0] for k in snapshot if k.endswith("\\DisplayName")
                and UNINSTALL in k}
        return sorted(k for k in keys if self.value(k, "DisplayName") == "Numerillo")

    def value(self, key, name):
        hive, _, path = key.partition("\\")
        out = subprocess.run(["wine", "reg", "query", f"{hive}\\{path}", "/v", name],
                             env=self.desk.env, capture_output=True, text=True).stdout
        for line in out.splitlines():
            parts = line.split(None, 2)
            if len(parts) == 3 and parts[0] == name:
                return parts[2].strip()
        return None

    def assert_left_nothing(self, before, installed, removed, system=frozenset()):
        """What the install made and the uninstall left, printed, and none
        but the system's own (system)."""
        made = installed - before
        left = made & removed - system
        print(f"{len(made)} files, folders, keys and values made, "
              f"{len(left)} left after the uninstall", file=sys.stderr)
        for path in sorted(made):
            print(f"  made: {path}", file=sys.stderr)
        self.assertEqual(sorted(left), [])

    def assert_links(self, entry):
        """The entry's links, as the list of installed programs shows them."""
        self.assertEqual(self.value(entry, "URLInfoAbout"), release.homepage())
        self.assertEqual(self.value(entry, "HelpLink"), release.help_link())

    def play(self, program):
        """The installed program opens its window and takes a wrong answer."""
        _, self.bells = self.desk.spawn_reading([os.path.join(wine.TOOLS, "bellwatch")],
                                                ready="ready")
        self.launch(program)
        _, _, width, height = self.desk.client_geometry(self.window)
        self.assertEqual((width, height), (LAYOUT.main.width, LAYOUT.main.height))
        self.desk.type("0")
        self.click("Command1")
        self.verdict("Image12")
        wait_for(lambda: self.bells.count("^bell$") == 1, 5, "Windows' alert sound")
        self.close()

    def test_setup_for_the_user_then_removed(self):
        before = self.desk.snapshot()
        self.assertEqual(self.run_wine(self.setup_exe, "/S"), 0)
        installed = self.desk.snapshot()
        entries = self.entries(installed)
        self.assertEqual(entries, [f"HKEY_CURRENT_USER\\{UNINSTALL}\\Numerillo"])
        entry = entries[0]
        folder = self.value(entry, "InstallLocation")
        self.assertRegex(folder, r"^C:\\users\\[^\\]+\\AppData\\Local\\Programs\\Numerillo$")
        self.assertEqual(self.value(entry, "DisplayVersion"), version_of(self.setup_exe))
        self.assertEqual(self.value(entry, "Publisher"), "The Numerillo developers")
        self.assertEqual(self.value(entry, "DisplayIcon"), folder + "\\numerillo.exe,0")
        self.assertGreater(int(self.value(entry, "EstimatedSize"), 16), 10000)
        self.assert_links(entry)
        for shortcut in ("Numerillo", "Guida"):
            self.assertTrue(any(p.endswith(f"Start Menu/Programs/Numerillo/{shortcut}.lnk")
                                and "/users/" in p for p in installed), shortcut)
        program = self.desk.unix_path(folder + "\\numerillo.exe")
        self.play(program)

        uninstaller = self.desk.unix_path(folder + "\\uninstall.exe")
        self.assertEqual(self.run_wine(uninstaller, "/S"), 0)
        self.assert_left_nothing(before, installed, self.desk.snapshot())

    def test_setup_refuses_to_remove_a_running_program(self):
        self.assertEqual(self.run_wine(self.setup_exe, "/S"), 0)
        entry = self.entries(self.desk.snapshot())[0]
        folder = self.value(entry, "InstallLocation")
        self.launch(self.desk.unix_path(folder + "\\numerillo.exe"))
        files = {p for p in self.desk.snapshot() if folder.replace("\\", "/")[3:] in p}
        # Run where it is (_?=), as the installer's own upgrade runs it: its status is its own.
        status = subprocess.run(["wine", self.desk.unix_path(folder + "\\uninstall.exe"), "/S",
                                 f"_?={folder}"], env=self.desk.env, capture_output=True,
                                timeout=4 * LOADED).returncode
        self.assertEqual(status, 2, "the uninstall went on with the program running")
        still = {p for p in self.desk.snapshot() if folder.replace("\\", "/")[3:] in p}
        self.assertEqual(sorted(files - still), [], "the uninstall left half a program")
        self.assertTrue(self.entries(self.desk.snapshot()))
        self.close()

    def quiet_uninstall(self, entry):
        """The entry's registered quiet uninstall, as a script or winget runs
        it: its status, once the process it started has ended."""
        command = self.value(entry, "QuietUninstallString")
        program, _, arguments = command[1:].partition('" ')
        return subprocess.run(["wine", self.desk.unix_path(program), *arguments.split()],
                              env=self.desk.env, capture_output=True,
                              timeout=4 * LOADED).returncode

    def test_setup_quiet_uninstall_tells_how_it_ended(self):
        """The registered quiet uninstall is the uninstall itself, not a copy
        it starts and leaves: its status is 2 while the program is open,
        with nothing removed, and 0 once everything is removed; its own file
        and folder go within seconds of its end."""
        before = self.desk.snapshot()
        self.assertEqual(self.run_wine(self.setup_exe, "/S"), 0)
        installed = self.desk.snapshot()
        entry = self.entries(installed)[0]
        folder = self.value(entry, "InstallLocation")
        inside = folder.replace("\\", "/")[3:]
        self.launch(self.desk.unix_path(folder + "\\numerillo.exe"))
        self.assertEqual(self.quiet_uninstall(entry), 2, "the uninstall went on with the program open")
        still = self.desk.snapshot()
        self.assertEqual(sorted(p for p in installed if inside in p and p not in still), [],
                         "the uninstall left half a program")
        self.close()
        self.assertEqual(self.quiet_uninstall(entry), 0)
        ended = self.desk.snapshot()
        self.assertEqual(sorted(p for p in ended if inside in p
                                and not p.endswith(("/uninstall.exe", "/Numerillo"))), [],
                         "files left as the uninstall said it had ended")
        self.assertEqual(self.entries(ended), [])
        wait_for(lambda: not os.path.exists(self.desk.unix_path(folder)), 30,
                 "the uninstaller's own file and folder to go")
        subprocess.run(["wineserver", "-w"], env=self.desk.env, timeout=4 * LOADED)
        self.assert_left_nothing(before, installed, self.desk.snapshot())

    def test_setup_upgrades_an_older_one(self):
        before = self.desk.snapshot()
        self.assertEqual(self.run_wine(self.older_setup, "/S"), 0)
        self.assertEqual(self.run_wine(self.setup_exe, "/S"), 0)
        installed = self.desk.snapshot()
        entries = self.entries(installed)
        self.assertEqual(len(entries), 1, entries)
        self.assertEqual(self.value(entries[0], "DisplayVersion"), version_of(self.setup_exe))
        folder = self.value(entries[0], "InstallLocation")
        self.assertEqual(self.run_wine(self.desk.unix_path(folder + "\\uninstall.exe"), "/S"), 0)
        self.assert_left_nothing(before, installed, self.desk.snapshot())

    def test_setup_leaves_a_newer_one(self):
        self.assertEqual(self.run_wine(self.setup_exe, "/S"), 0)
        installed = self.desk.snapshot()
        self.assertEqual(self.run_wine(self.older_setup, "/S"), 3, "an older setup went on")
        self.assertEqual(sorted(installed - self.desk.snapshot()), [], "the newer one was touched")
        entry = self.entries(self.desk.snapshot())[0]
        self.assertEqual(self.value(entry, "DisplayVersion"), version_of(self.setup_exe))

    def test_setup_again_keeps_the_desktop_shortcut(self):
        before = self.desk.snapshot()
        self.assertEqual(self.run_wine(self.setup_exe, "/S"), 0)
        menu = next(p for p in self.desk.snapshot()
                    if p.endswith("Start Menu/Programs/Numerillo/Numerillo.lnk") and "/users/" in p)
        # The shortcut a teacher ticked, in that user's desktop folder.
        user = menu.split("/AppData/")[0]
        desktop = self.desk.unix_path(user.replace("/", "\\") + "\\Desktop\\Numerillo.lnk")
        os.makedirs(os.path.dirname(desktop), exist_ok=True)
        shutil.copy(self.desk.unix_path(menu.replace("/", "\\")), desktop)
        for setup in (self.setup_exe, self.setup_exe):  # again, then once more
            self.assertEqual(self.run_wine(setup, "/S"), 0)
            self.assertTrue(os.path.exists(desktop), "the desktop shortcut went")
        installed = self.desk.snapshot()
        folder = self.value(self.entries(installed)[0], "InstallLocation")
        self.assertEqual(self.run_wine(self.desk.unix_path(folder + "\\uninstall.exe"), "/S"), 0)
        self.assertFalse(os.path.exists(desktop), "the uninstall left the desktop shortcut")
        self.assert_left_nothing(before, installed, self.desk.snapshot())

    def test_setup_for_all_users(self):
        before = self.desk.snapshot()
        self.assertEqual(self.run_wine(self.setup_exe, "/S", "/ALLUSERS"), 0)
        installed = self.desk.snapshot()
        entries = self.entries(installed)
        self.assertEqual(entries, [f"HKEY_LOCAL_MACHINE\\{UNINSTALL}\\Numerillo"])
        folder = self.value(entries[0], "InstallLocation")
        self.assertEqual(folder, r"C:\Program Files\Numerillo")
        for shortcut in ("Numerillo", "Guida"):
            self.assertIn(f"C:/ProgramData/Microsoft/Windows/Start Menu/Programs/Numerillo/{shortcut}.lnk",
                          installed)
        self.assertEqual(self.run_wine(self.desk.unix_path(folder + "\\uninstall.exe"), "/S"), 0)
        self.assert_left_nothing(before, installed, self.desk.snapshot())

    def test_setup_takes_the_folder_given(self):
        # /D= is the last argument, without quotes, as NSIS reads it.
        folder = r"C:\Tabelline"
        for mode, root in (((), "HKEY_CURRENT_USER"), (("/ALLUSERS",), "HKEY_LOCAL_MACHINE")):
            with self.subTest(mode=mode):
                before = self.desk.snapshot()
                self.assertEqual(self.run_wine(self.setup_exe, "/S", *mode, "/D=" + folder), 0)
                installed = self.desk.snapshot()
                entries = self.entries(installed)
                self.assertEqual(entries, [f"{root}\\{UNINSTALL}\\Numerillo"])
                self.assertEqual(self.value(entries[0], "InstallLocation"), folder)
                self.assertIn("C:/Tabelline/numerillo.exe", installed)
                self.assertEqual(
                    self.run_wine(self.desk.unix_path(folder + "\\uninstall.exe"), "/S"), 0)
                self.assert_left_nothing(before, installed, self.desk.snapshot())

    def test_msi_installs_for_the_machine_then_removed(self):
        before = self.desk.snapshot()
        self.assertEqual(self.run_wine("msiexec", "/i", self.desk.windows_path(self.msi),
                                       "/qn"), 0)
        installed = self.desk.snapshot()
        entries = self.entries(installed)
        self.assertEqual(len(entries), 1, entries)
        self.assertTrue(entries[0].startswith(f"HKEY_LOCAL_MACHINE\\{UNINSTALL}\\{{"), entries)
        self.assertEqual(self.value(entries[0], "DisplayVersion"), version_of(self.msi))
        self.assertEqual(self.value(entries[0], "Publisher"), "The Numerillo developers")
        self.assertEqual(self.value(entries[0], "InstallLocation"), "C:\\Program Files\\Numerillo\\")
        self.assert_links(entries[0])
        self.assertIn("C:/Program Files/Numerillo/numerillo.exe", installed)
        # Every user's Start menu; Wine's msiexec, which a user who is not
        # elevated runs here, puts it in that user's.
        for shortcut in ("Numerillo", "Guida"):
            self.assertTrue(any(p.endswith(f"/Start Menu/Programs/Numerillo/{shortcut}.lnk")
                                for p in installed), shortcut)
        self.play(self.desk.unix_path(r"C:\Program Files\Numerillo\numerillo.exe"))
        self.assertEqual(self.run_wine("msiexec", "/x", self.desk.windows_path(self.msi),
                                       "/qn"), 0)
        self.assert_left_nothing(before, installed, self.desk.snapshot(), WINDOWS_INSTALLER_OWN)

    def test_setup_and_msi_refuse_each_other(self):
        """One Numerillo a machine: neither installs beside the other, each
        says so in its status, and the one installed stays whole."""
        msi = ("msiexec", "/i", self.desk.windows_path(self.msi), "/qn")
        # msiexec's 1603 (the install failed), as Wine hands it to a Linux
        # caller: a process's status there is its low byte.
        msi_refused = 1603 & 0xFF
        for first, second, refused in (((self.setup_exe, "/S"), msi, msi_refused),
                                       ((self.setup_exe, "/S", "/ALLUSERS"), msi, msi_refused),
                                       (msi, (self.setup_exe, "/S"), 4),
                                       (msi, (self.setup_exe, "/S", "/ALLUSERS"), 4)):
            with self.subTest(first=first[-1], second=second[-1]):
                before = self.desk.snapshot()
                self.assertEqual(self.run_wine(*first), 0)
                installed = self.desk.snapshot()
                entry = self.entries(installed)[0]
                try:
                    self.assertEqual(self.run_wine(*second), refused)
                    changed = (installed ^ self.desk.snapshot()) - WINDOWS_INSTALLER_OWN
                    self.assertEqual(sorted(changed), [], "the second one changed something")
                finally:
                    # The first one removed, whatever the second did, for the next case.
                    if first is msi:
                        removed = self.run_wine("msiexec", "/x", self.desk.windows_path(self.msi),
                                                "/qn")
                    else:
                        folder = self.value(entry, "InstallLocation")
                        removed = self.run_wine(self.desk.unix_path(folder + "\\uninstall.exe"),
                                                "/S")
                self.assertEqual(removed, 0)
                self.assert_left_nothing(before, installed, self.desk.snapshot(),
                                         WINDOWS_INSTALLER_OWN)

    def test_msi_upgrades_an_older_one(self):
        before = self.desk.snapshot()
        for msi in (self.older_msi, self.msi):
            self.assertEqual(self.run_wine("msiexec", "/i", self.desk.windows_path(msi), "/qn"),
                             0)
        installed = self.desk.snapshot()
        entries = self.entries(installed)
        self.assertEqual(len(entries), 1, entries)
        self.assertEqual(self.value(entries[0], "DisplayVersion"), version_of(self.msi))
        self.assertEqual(self.run_wine("msiexec", "/x", self.desk.windows_path(self.msi),
                                       "/qn"), 0)
        self.assert_left_nothing(before, installed, self.desk.snapshot(), WINDOWS_INSTALLER_OWN)


if __name__ == "__main__":
    main()
