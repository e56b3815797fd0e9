# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The installer a teacher runs: Numerillo-VERSION-setup.exe, built by
# make-installers with Debian's makensis from the unpacked portable package.
#
#   makensis -DVERSION=1.0.0 -DPACKAGE=folder -DICON=numerillo.ico
#            -DOUTFILE=Numerillo-1.0.0-setup.exe numerillo.nsi
#
# It installs for the user who runs it, without administrator rights, into
# %LOCALAPPDATA%\Programs\Numerillo, with its entries under HKCU. Run as
# administrator (elevated), or given /ALLUSERS, it installs for every user
# of the computer into Program Files, with its entries under HKLM; /ALLUSERS
# from a user who is not elevated asks Windows to elevate it. /S installs
# and uninstalls silently. An older Numerillo is uninstalled first, so that
# one entry is left in the list of installed programs.

Unicode true
# The 64-bit stub: the program is 64-bit, and Windows without 32-bit
# support cannot run NSIS's default 32-bit one.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user
!ifdef SIGN
    # The uninstaller as it is written into the installer, then the installer.
    !uninstfinalize '${SIGN}'
    !finalize '${SIGN}'
!endif

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define PRODUCT "Numerillo"
!define PUBLISHER "The Numerillo developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Numerillo"
!define SETTINGS_KEY "Software\Numerillo"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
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
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

# English first: it is what Windows in a language other than these two gets.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Italian"

LangString ProgramRunning ${LANG_ENGLISH} "Numerillo is open. Close it, then try again."
LangString ProgramRunning ${LANG_ITALIAN} "Numerillo è aperto. Chiudilo, poi riprova."
LangString DesktopShortcut ${LANG_ENGLISH} "Shortcut on the desktop"
LangString DesktopShortcut ${LANG_ITALIAN} "Collegamento sul desktop"
LangString OldNotRemoved ${LANG_ENGLISH} "The Numerillo already installed could not be removed."
LangString OldNotRemoved ${LANG_ITALIAN} "Non è stato possibile togliere il Numerillo già installato."

Var AllUsers
Var Root # HKCU or HKLM, as text, for the log

# Elevated: the process's token is an administrator's, not a filtered one.
!macro IsElevated result
    System::Call 'advapi32::OpenProcessToken(p -1, i 0x8, *p .r8) i .r9'
    StrCpy ${result} 0
    ${If} $9 <> 0
        System::Call 'advapi32::GetTokenInformation(p r8, i 20, *i .r7, i 4, *i .r6) i .r9'
        ${If} $9 <> 0
            StrCpy ${result} $7
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r8)'
    ${EndIf}
!macroend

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

Function .onInit
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/ALLUSERS" $R1
    ${IfNot} ${Errors}
        StrCpy $AllUsers 1
    ${EndIf}
    !insertmacro IsElevated $R2
    ${If} $R2 = 1
        StrCpy $AllUsers 1
    ${ElseIf} $AllUsers = 1
        # Asked for every user by someone not elevated: Windows asks for an
        # administrator, and the elevated installer does the rest. Its
        # status is not handed back: this one's says whether the machine's
        # entry is there now.
        ExecShellWait "runas" "$EXEPATH" "$R0"
        ClearErrors
        ReadRegStr $R3 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
        ${If} $R3 == "${VERSION}"
            SetErrorLevel 0
        ${Else}
            SetErrorLevel 1
        ${EndIf}
        Quit
    ${EndIf}
    ${If} $AllUsers = 1
        SetShellVarContext all
        StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

!macro WriteEntry root
    WriteRegStr ${root} "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr ${root} "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr ${root} "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr ${root} "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\numerillo.exe,0"
    WriteRegStr ${root} "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr ${root} "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr ${root} "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD ${root} "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD ${root} "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD ${root} "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegStr ${root} "${UNINSTALL_KEY}" "Comments" "Esercizi sulle tabelline"
!macroend

Section "${PRODUCT}" SectionProgram
    SectionIn RO
    # An older one goes first, by its own uninstaller, so that its files and
    # its entry do not stay beside the new ones.
    ${If} $AllUsers = 1
        ReadRegStr $R3 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${Else}
        ReadRegStr $R3 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${EndIf}
    ${If} $R3 != ""
    ${AndIf} ${FileExists} "$R3\uninstall.exe"
        !insertmacro IsRunning "$R3" $R4
        ${If} $R4 = 1
            MessageBox MB_ICONSTOP "$(ProgramRunning)" /SD IDOK
            SetErrorLevel 2
            Quit
        ${EndIf}
        ExecWait '"$R3\uninstall.exe" /S _?=$R3' $R5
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
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\numerillo.exe" "" \
        "$INSTDIR\numerillo.exe" 0 SW_SHOWNORMAL "" "Esercizi sulle tabelline"

    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    ${If} $AllUsers = 1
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

Function un.onInit
    # Installed for every user where the machine's entry names this folder.
    ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R0 == $INSTDIR
        StrCpy $AllUsers 1
        SetShellVarContext all
    ${Else}
        StrCpy $AllUsers 0
        SetShellVarContext current
    ${EndIf}
FunctionEnd

Section "Uninstall"
    # Nothing is removed while the program runs: half a program would stay.
    !insertmacro IsRunning "$INSTDIR" $R4
    ${If} $R4 = 1
        MessageBox MB_ICONSTOP "$(ProgramRunning)" /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$DESKTOP\${PRODUCT}.lnk"
    # Only what the package holds, by name: never the whole folder, which a
    # user may have chosen to be one of their own.
    !include "${FILELIST}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ${If} $AllUsers = 1
        DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ${Else}
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
        # The user's folder of programs and list of them, where the install
        # made them and nothing else is in them now.
        RMDir "$LOCALAPPDATA\Programs"
        DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
    ${EndIf}
SectionEnd
