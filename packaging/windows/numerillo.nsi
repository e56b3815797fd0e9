# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The installer a teacher runs: Numerillo-VERSION-setup.exe, built by
# make-installers with Debian's makensis from the unpacked portable package.
#
#   makensis -DVERSION=1.0.0 -DPACKAGE=folder -DICON=numerillo.ico
#            -DOUTFILE=Numerillo-1.0.0-setup.exe -DFILELIST=uninstall-files.nsh
#            -DUPGRADE_CODE={the MSI's} -DHOMEPAGE=URL -DHELPLINK=URL
#            -DGUIDE=docs\guida.html -DGUIDE_DESCRIPTION=TEXT numerillo.nsi
#
# NSIS's MultiUser.nsh decides for whom it installs. For a user who is not
# an administrator, it installs for that user alone, without administrator
# rights, into their %LOCALAPPDATA%\Programs\Numerillo, with its entries
# under HKCU. An administrator is asked by Windows to elevate it first, then
# chooses on a page: for themselves (the default) or for every user of the
# computer, into Program Files, with its entries under HKLM; /ALLUSERS and
# /CURRENTUSER choose from the command line, /D= the folder. /ALLUSERS from
# a user who is not an administrator ends it with status 5 (access denied).
# /S installs and uninstalls silently. An older Numerillo is uninstalled
# first, so that one entry is left in the list of installed programs; a
# newer one is left as it is, and the installer ends with status 3. Beside
# the MSI's Numerillo it installs nothing and ends with status 4. Run
# again, it keeps the desktop shortcut where there was one.

Unicode true
# The 64-bit stub: the program is 64-bit, and Windows without 32-bit
# support cannot run NSIS's default 32-bit one.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
!ifdef SIGN
    # The uninstaller as it is written into the installer, then the installer.
    !uninstfinalize '${SIGN}'
    !finalize '${SIGN}'
!endif

!define PRODUCT "Numerillo"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_FUNCTION FolderFromCommandLine
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE "$(AllUsersNotAllowed)"
!define MULTIUSER_INIT_FUNCTIONQUIT QuitNotAllowed
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"
!include "Sections.nsh"

!define PUBLISHER "The Numerillo developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Numerillo"
!define SETTINGS_KEY "Software\Numerillo"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "Installazione di Numerillo"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright 2026 ${PUBLISHER}. GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\numerillo.exe"
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${PACKAGE}\licenses\Numerillo\GPL-3.0-or-later.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
# The uninstaller's last page: "Disinstallazione di Numerillo completata."
!insertmacro MUI_UNPAGE_FINISH

# English first: it is what Windows in a language other than these two gets.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Italian"

# The word the list of what was done ends with, in the installer and the
# uninstaller alike: NSIS's Italian says "Installazione completata" in both.
LangString Done ${LANG_ENGLISH} "Completed"
LangString Done ${LANG_ITALIAN} "Completato"
CompletedText "$(Done)"
# The uninstaller's caption once it is done, where NSIS's Italian misspells
# "Disinstallazione".
LangString UninstallDone ${LANG_ENGLISH} ": Completed"
LangString UninstallDone ${LANG_ITALIAN} ": Disinstallazione completata"
UninstallSubCaption 2 "$(UninstallDone)"

LangString ProgramRunning ${LANG_ENGLISH} "Numerillo is open. Close it, then try again."
LangString ProgramRunning ${LANG_ITALIAN} "Numerillo è aperto. Chiudilo, poi riprova."
LangString DesktopShortcut ${LANG_ENGLISH} "Shortcut on the desktop"
LangString DesktopShortcut ${LANG_ITALIAN} "Collegamento sul desktop"
LangString OldNotRemoved ${LANG_ENGLISH} "The Numerillo already installed could not be removed."
LangString OldNotRemoved ${LANG_ITALIAN} "Non è stato possibile togliere il Numerillo già installato."
LangString NewerInstalled ${LANG_ENGLISH} "A newer Numerillo is already installed: this one is not installed over it."
LangString NewerInstalled ${LANG_ITALIAN} "È già installato un Numerillo più recente: questo non lo sostituisce."
LangString AllUsersNotAllowed ${LANG_ENGLISH} "Installing Numerillo for every user of this computer needs an administrator."
LangString AllUsersNotAllowed ${LANG_ITALIAN} "Per installare Numerillo per tutti gli utenti di questo computer serve un amministratore."
LangString MsiInstalled ${LANG_ENGLISH} "Numerillo is already installed from its MSI package. Uninstall it first from Settings, Apps, then install this one."
LangString MsiInstalled ${LANG_ITALIAN} "Numerillo è già installato dal suo pacchetto MSI. Disinstallalo prima da Impostazioni, App, poi installa questo."
LangString RemoveNotAllowed ${LANG_ENGLISH} "Numerillo is installed for every user of this computer: removing it needs an administrator."
LangString RemoveNotAllowed ${LANG_ITALIAN} "Numerillo è installato per tutti gli utenti di questo computer: per toglierlo serve un amministratore."

Var Root # HKCU or HKLM, as text, for the log
Var FolderAsked # /D=, which NSIS puts in $INSTDIR before .onInit

# Whether numerillo.exe in the folder is running: a running program's file
# cannot be opened for writing.
!macro IsRunning folder result
    StrCpy ${result} 0
    ${If} ${FileExists} "${folder}\numerillo.exe"
        ClearErrors
        FileOpen $R9 "${folder}\numerillo.exe" a
        ${If} ${Errors}
            StrCpy ${result} 1
        ${Else}
            FileClose $R9
        ${EndIf}
    ${EndIf}
!macroend

Function QuitNotAllowed
    SetErrorLevel 5
    Quit
FunctionEnd

# MultiUser.nsh sets the mode's own folder whenever the mode is set; a folder
# given with /D= wins over it.
Function FolderFromCommandLine
    ${If} $FolderAsked != ""
        StrCpy $INSTDIR $FolderAsked
    ${EndIf}
FunctionEnd

Function .onInit
    StrCpy $FolderAsked $INSTDIR
    # MultiUser.nsh refuses /ALLUSERS to a user who is not an administrator
    # with a message box, which a silent install would show as well and
    # wait on: a script gets its status instead.
    ${If} ${Silent}
        ${GetParameters} $R0
        ClearErrors
        ${GetOptions} $R0 "/ALLUSERS" $R1
        ${IfNot} ${Errors}
            UserInfo::GetAccountType
            Pop $R2
            ${If} $R2 != "Admin"
            ${AndIf} $R2 != "Power"
                Call QuitNotAllowed
            ${EndIf}
        ${EndIf}
    ${EndIf}
    !insertmacro MULTIUSER_INIT
    Call RefuseBesideTheMsi
    Call KeepDesktopShortcut
FunctionEnd

# One Numerillo a machine: the MSI's, for every user, is known to Windows
# Installer by its upgrade code.
Function RefuseBesideTheMsi
    System::Call 'msi::MsiEnumRelatedProductsW(w "${UPGRADE_CODE}", i 0, i 0, w .R0) i .R1'
    ${If} $R1 = 0
        MessageBox MB_ICONSTOP "$(MsiInstalled)" /SD IDOK
        SetErrorLevel 4
        Quit
    ${EndIf}
FunctionEnd

!macro WriteEntry root
    WriteRegStr ${root} "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr ${root} "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr ${root} "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr ${root} "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\numerillo.exe,0"
    WriteRegStr ${root} "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr ${root} "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    # Run where it is (_?=), not from a copy of itself in the temporary
    # folder, which NSIS starts and leaves at once: a script, or a tool
    # such as winget, then waits for the uninstall itself and gets its
    # status (0 removed, 2 the program open, 5 not an administrator).
    WriteRegStr ${root} "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
    WriteRegDWORD ${root} "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD ${root} "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD ${root} "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegStr ${root} "${UNINSTALL_KEY}" "Comments" "Esercizi sulle tabelline"
    WriteRegStr ${root} "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
    WriteRegStr ${root} "${UNINSTALL_KEY}" "HelpLink" "${HELPLINK}"
!macroend

Section "${PRODUCT}" SectionProgram
    SectionIn RO
    # An older one goes first, by its own uninstaller, so that its files and
    # its entry do not stay beside the new ones.
    ${If} $MultiUser.InstallMode == "AllUsers"
        ReadRegStr $R3 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${Else}
        ReadRegStr $R3 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${EndIf}
    ${If} $R3 != ""
    ${AndIf} ${FileExists} "$R3\uninstall.exe"
        ${If} $MultiUser.InstallMode == "AllUsers"
            ReadRegStr $R6 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
        ${Else}
            ReadRegStr $R6 HKCU "${UNINSTALL_KEY}" "DisplayVersion"
        ${EndIf}
        ${VersionCompare} $R6 "${VERSION}" $R7
        ${If} $R7 = 1
            MessageBox MB_ICONSTOP "$(NewerInstalled)" /SD IDOK
            SetErrorLevel 3
            Quit
        ${EndIf}
        !insertmacro IsRunning "$R3" $R4
        ${If} $R4 = 1
            MessageBox MB_ICONSTOP "$(ProgramRunning)" /SD IDOK
            SetErrorLevel 2
            Quit
        ${EndIf}
        ExecWait '"$R3\uninstall.exe" /S /UPGRADE _?=$R3' $R5
        ${If} $R5 <> 0
            MessageBox MB_ICONSTOP "$(OldNotRemoved)" /SD IDOK
            SetErrorLevel 2
            Quit
        ${EndIf}
        Delete "$R3\uninstall.exe"
        RMDir "$R3"
    ${EndIf}

    SetOutPath "$INSTDIR"
    File /r "${PACKAGE}\*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    # The program and its guide, in a folder of the Start menu's own.
    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\numerillo.exe" "" \
        "$INSTDIR\numerillo.exe" 0 SW_SHOWNORMAL "" "Esercizi sulle tabelline"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\Guida.lnk" "$INSTDIR\${GUIDE}" "" \
        "" 0 SW_SHOWNORMAL "" "${GUIDE_DESCRIPTION}"

    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    ${If} $MultiUser.InstallMode == "AllUsers"
        !insertmacro WriteEntry HKLM
        StrCpy $Root HKLM
    ${Else}
        !insertmacro WriteEntry HKCU
        StrCpy $Root HKCU
    ${EndIf}
    DetailPrint "${PRODUCT} ${VERSION}: $INSTDIR, $Root\${UNINSTALL_KEY}"
SectionEnd

Section /o "$(DesktopShortcut)" SectionDesktop
    CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\numerillo.exe" "" \
        "$INSTDIR\numerillo.exe" 0
SectionEnd

# Setup run again, or a newer one over an older one, keeps the shortcut on
# the desktop where there is one: the box comes ticked, and a silent
# install makes it again after the older one's uninstaller took it away.
Function KeepDesktopShortcut
    ${If} ${FileExists} "$DESKTOP\${PRODUCT}.lnk"
        !insertmacro SelectSection ${SectionDesktop}
    ${EndIf}
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
    # Installed for every user where the machine's entry names this folder.
    ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R0 == $INSTDIR
        Call un.MultiUser.InstallMode.AllUsers
        ${If} $MultiUser.InstallMode != "AllUsers"
            MessageBox MB_ICONSTOP "$(RemoveNotAllowed)" /SD IDOK
            SetErrorLevel 5
            Quit
        ${EndIf}
    ${Else}
        Call un.MultiUser.InstallMode.CurrentUser
    ${EndIf}
FunctionEnd

# Run where it is, the uninstaller cannot delete its own file: once it has
# ended, a hidden command takes that file and the folder away, trying for up
# to about twenty seconds. Not for setup's upgrade (/UPGRADE), which deletes
# them itself and then writes the new ones there.
Function un.RemoveItselfOnceEnded
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/UPGRADE" $R1
    ${IfNot} ${Errors}
        Return
    ${EndIf}
    ${If} $EXEDIR != $INSTDIR
        Return # a copy in the temporary folder, which Windows removes
    ${EndIf}
    # And for one user, their folder of programs, where the install made it
    # and nothing else is in it now.
    StrCpy $R2 ""
    ${If} $MultiUser.InstallMode != "AllUsers"
        StrCpy $R2 ' & rmdir "$LOCALAPPDATA\Programs" >nul 2>&1'
    ${EndIf}
    # Started in the temporary folder: a command whose working folder is the
    # one to remove could not remove it.
    SetOutPath "$TEMP"
    ExecShell "" "$SYSDIR\cmd.exe" '/d /q /c for /l %i in (1,1,20) do @if exist "$INSTDIR\uninstall.exe" (del /f /q "$INSTDIR\uninstall.exe" >nul 2>&1 & ping -n 2 127.0.0.1 >nul 2>&1) else (rmdir "$INSTDIR" >nul 2>&1$R2)' SW_HIDE
FunctionEnd

Section "Uninstall"
    # Nothing is removed while the program runs: half a program would stay.
    !insertmacro IsRunning "$INSTDIR" $R4
    ${If} $R4 = 1
        MessageBox MB_ICONSTOP "$(ProgramRunning)" /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\Guida.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    Delete "$DESKTOP\${PRODUCT}.lnk"
    # Only what the package holds, by name: never the whole folder, which a
    # user may have chosen to be one of their own.
    !include "${FILELIST}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Call un.RemoveItselfOnceEnded
    ${If} $MultiUser.InstallMode == "AllUsers"
        DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ${Else}
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
        # The user's folder of programs and list of them, where the install
        # made them and nothing else is in them now.
        RMDir "$LOCALAPPDATA\Programs"
        DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
    ${EndIf}
SectionEnd
