; The Windows installer: per-machine under Program Files, a Start-menu shortcut, an uninstaller that removes what
; was installed and keeps the user's preferences unless asked to remove them.
; makensis -DVERSION=x.y.z.w -DSOURCE=<windows folder> -DICON=<app.ico> -DFILES=<files.nsh> -DMANIFEST=<files.txt>
;   -DOUTFILE=<setup.exe> VexilVPN.nsi
; FILES lists the folder's files (written by scripts/windows.sh), so the uninstaller deletes exactly those.
; MANIFEST (installed as installed-files.txt) lists them again, files first, then folders (ending in "\") deepest
; first: the next version's installer deletes what this one installed, so an upgrade strands nothing.
; Nothing is signed here. Signing goes after makensis: VexilVPN.exe and data/app.dll before packing (so
; SOURCE holds signed binaries), then the installer itself, and the uninstaller through !uninstfinalize.
; A 64-bit installer: the product is 64-bit only, and Wine without its 32-bit half can run it too.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include x64.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include StrFunc.nsh
${StrStr}

!define PRODUCT VexilVPN
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define MANIFEST_NAME "installed-files.txt"
; Exit code of a silent run refused because the program runs.
!define EXIT_RUNNING 3

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "Software\${PRODUCT}" "InstallDir"
VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} installer"
VIAddVersionKey "LegalCopyright" ""

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\VexilVPN.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

; Files the program writes into its own folder while it runs ("config.json" holds the server's credential):
; after a crash they stay, and would keep the folder and the credential under Program Files.
!macro DELETE_RUNTIME_FILES
  Delete "$INSTDIR\config.json"
  Delete "$INSTDIR\config.json.*"
  Delete "$INSTDIR\running-cores.json"
  Delete "$INSTDIR\running-cores.json.*"
!macroend

; A running executable cannot be opened for writing (on Windows and under Wine alike), whoever started it.
!macro IN_USE name
  ${If} ${FileExists} "$INSTDIR\${name}"
    ClearErrors
    FileOpen $R8 "$INSTDIR\${name}" a
    ${If} ${Errors}
      StrCpy $R9 "${name}"
    ${Else}
      FileClose $R8
    ${EndIf}
  ${EndIf}
!macroend

; Waits until neither the program nor its cores run from $INSTDIR; silent runs end with EXIT_RUNNING instead.
!macro REFUSE_WHILE_RUNNING un
Function ${un}RefuseWhileRunning
  retry:
  StrCpy $R9 ""
  !insertmacro IN_USE "VexilVPN.exe"
  !insertmacro IN_USE "xray.exe"
  !insertmacro IN_USE "sing-box.exe"
  ${If} $R9 != ""
    ${If} ${Silent}
      DetailPrint "$(MSG_Running)"
      SetErrorLevel ${EXIT_RUNNING}
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(MSG_Running)" IDRETRY retry
    SetErrorLevel ${EXIT_RUNNING}
    Quit
  ${EndIf}
FunctionEnd
!macroend
!insertmacro REFUSE_WHILE_RUNNING ""
!insertmacro REFUSE_WHILE_RUNNING "un."

; Deletes what the installed version listed in its manifest (an older version may have had other files).
Function RemovePreviousVersion
  ClearErrors
  FileOpen $R0 "$INSTDIR\${MANIFEST_NAME}" r
  IfErrors done
  next:
    ClearErrors
    FileRead $R0 $R1
    IfErrors close
    trim:
      StrCpy $R2 $R1 1 -1
      ${If} $R2 == "$\r"
      ${OrIf} $R2 == "$\n"
        StrCpy $R1 $R1 -1
        Goto trim
      ${EndIf}
    StrCmp $R1 "" next
    ; Only names inside the folder: no way up, no drive, no wildcard.
    ${StrStr} $R2 $R1 ".."
    StrCmp $R2 "" 0 next
    ${StrStr} $R2 $R1 ":"
    StrCmp $R2 "" 0 next
    ${StrStr} $R2 $R1 "*"
    StrCmp $R2 "" 0 next
    ${StrStr} $R2 $R1 "?"
    StrCmp $R2 "" 0 next
    StrCpy $R2 $R1 1
    StrCmp $R2 "\" next
    StrCpy $R2 $R1 1 -1
    ${If} $R2 == "\"
      StrCpy $R1 $R1 -1
      RMDir "$INSTDIR\$R1"
    ${Else}
      Delete "$INSTDIR\$R1"
    ${EndIf}
    Goto next
  close:
  FileClose $R0
  Delete "$INSTDIR\${MANIFEST_NAME}"
  done:
FunctionEnd

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "${PRODUCT} needs 64-bit Windows 10 or later."
    Abort
  ${EndIf}
  SetRegView 64
FunctionEnd

Section "${PRODUCT}" SecMain
  SectionIn RO
  SetShellVarContext all
  Call RefuseWhileRunning
  Call RemovePreviousVersion
  !insertmacro DELETE_RUNTIME_FILES
  !include "${FILES}"
  File "/oname=${MANIFEST_NAME}" "${MANIFEST}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\VexilVPN.exe"
  WriteRegStr HKLM "Software\${PRODUCT}" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\VexilVPN.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "un.${PRODUCT}" UnSecMain
  SectionIn RO
  SetShellVarContext all
  !insertmacro DELETE_RUNTIME_FILES
  !include "${FILES}.un"
  Delete "$INSTDIR\${MANIFEST_NAME}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\${PRODUCT}"
SectionEnd

; Off unless the user ticks it. "current": this removes the preferences of the user who runs the uninstaller
; (the one who approved its elevation), not those of other accounts on the computer.
Section /o "un.$(NAME_UnPreferences)" UnSecPreferences
  SetShellVarContext current
  RMDir /r "$APPDATA\${PRODUCT}"
  RMDir /r "$LOCALAPPDATA\${PRODUCT}"
SectionEnd

Function un.onInit
  SetRegView 64
  Call un.RefuseWhileRunning
  ; A silent uninstall keeps the preferences too, unless /REMOVEPREFS asks otherwise.
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/REMOVEPREFS" $R1
  ${IfNot} ${Errors}
    SectionSetFlags ${UnSecPreferences} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

LangString MSG_Running ${LANG_ENGLISH} "${PRODUCT} is running. Close it (also from its icon in the notification area), then press Retry."
LangString MSG_Running ${LANG_RUSSIAN} "${PRODUCT} запущен. Закройте его (в том числе через значок в области уведомлений) и нажмите «Повторить»."
LangString NAME_UnPreferences ${LANG_ENGLISH} "Preferences"
LangString NAME_UnPreferences ${LANG_RUSSIAN} "Настройки"
LangString DESC_UnPreferences ${LANG_ENGLISH} "Also remove your preferences and sign-in"
LangString DESC_UnPreferences ${LANG_RUSSIAN} "Также удалить ваши настройки и вход"
!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecPreferences} $(DESC_UnPreferences)
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END
