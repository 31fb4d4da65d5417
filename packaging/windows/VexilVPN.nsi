; The Windows installer: per-machine under Program Files, a Start-menu shortcut, an uninstaller that removes what
; was installed and keeps the user's preferences unless asked to remove them.
; makensis -DVERSION=x.y.z.w -DSOURCE=<windows folder> -DICON=<app.ico> -DFILES=<files.nsh> -DOUTFILE=<setup.exe> VexilVPN.nsi
; FILES lists the folder's files (written by scripts/windows.sh), so the uninstaller deletes exactly those.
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

!define PRODUCT VexilVPN
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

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
  !include "${FILES}"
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
  !include "${FILES}.un"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\${PRODUCT}"
SectionEnd

; Off unless the user ticks it: the account's preferences of the user running the uninstaller.
Section /o "un.$(NAME_UnPreferences)" UnSecPreferences
  SetShellVarContext current
  RMDir /r "$APPDATA\${PRODUCT}"
  RMDir /r "$LOCALAPPDATA\${PRODUCT}"
SectionEnd

Function un.onInit
  SetRegView 64
  ; A silent uninstall keeps the preferences too, unless /REMOVEPREFS asks otherwise.
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/REMOVEPREFS" $R1
  ${IfNot} ${Errors}
    SectionSetFlags ${UnSecPreferences} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

LangString NAME_UnPreferences ${LANG_ENGLISH} "Preferences"
LangString NAME_UnPreferences ${LANG_RUSSIAN} "Настройки"
LangString DESC_UnPreferences ${LANG_ENGLISH} "Also remove your preferences and sign-in"
LangString DESC_UnPreferences ${LANG_RUSSIAN} "Также удалить ваши настройки и вход"
!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecPreferences} $(DESC_UnPreferences)
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END
