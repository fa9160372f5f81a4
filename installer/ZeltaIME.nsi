; The Windows installer of ZeltaIME and its uninstaller, built with makensis by scripts/dist:
;   makensis -DDIST=<dist folder> -DOUTFILE=<setup.exe> [-DTARGET_AMD64] installer/ZeltaIME.nsi
; The shipped installer is a 32-bit program, so it runs on every Windows and picks the
; programs that fit the machine; TARGET_AMD64 builds the same script as a 64-bit program for
; machines that run no 32-bit code (the Linux test machine under Wine).
; Both run silently with /S. The installer writes only the program and its shipped data,
; machine-wide; each user's server copies what it learns into and writes everything else to
; that user's own folder (local application data + the vendor sub-folders). The uninstaller
; keeps the user's files unless /PURGE is given or the user says so when asked; then the
; current user's folder goes too.

Unicode true
!ifdef TARGET_AMD64
  Target amd64-unicode
!endif
!ifndef DIST
  !error "define DIST, the dist/ folder laid out by scripts/dist"
!endif
!ifndef OUTFILE
  !define OUTFILE "${DIST}\ZeltaIME-Setup.exe"
!endif

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"
!include "FileFunc.nsh"
!include "WinMessages.nsh"
!include "WinVer.nsh"

; ---- Every path and name the installer and uninstaller use --------------------------------
!define PRODUCT_NAME "Zelta Input Engine"
!define PRODUCT_VERSION "5.23"  ; the about box's too: common/ProductVersion.h
; The text service finds the server and its shipped data under the common application data
; folder + the vendor sub-folders + "ZeltaIMEServer\"; the exchange file and everything else
; written while a user types lie in the same sub-folders of that user's local application
; data.
!define VENDOR_FOLDER "Zelta"
!define VENDOR_PRODUCT_FOLDER "ZeltaIME"
!define SERVER_FOLDER_NAME "ZeltaIMEServer"
!define VENDOR_DATA_FOLDER "$APPDATA\${VENDOR_FOLDER}\${VENDOR_PRODUCT_FOLDER}"
; Valid while the shell context is the current user's (un.RemoveUserFolder).
!define USER_VENDOR_FOLDER "$LOCALAPPDATA\${VENDOR_FOLDER}\${VENDOR_PRODUCT_FOLDER}"
!define EXCHANGE_FILE "ZltIme.dat"
!define ENGLISH_CACHE "workdata2.bin"
!define SERVER_PROGRAM "ZLTd.exe"
!define TUTORIAL_PROGRAM "Tavorin.exe"
!define SERVICE_DLL "ZeltaIME.dll"
; The text service's language, class and profile (textservice/ServiceIds.h), in the form the
; system's keyboard-list functions take: "<language>:{class}{profile}".
!define PROFILE_TEXT "0804:{D2291A80-84D8-4641-9AB2-BDD1472C846B}{83955C0E-2C09-47A5-BCF3-F2B98E11EE8B}"
; InstallLayoutOrTip's flag that removes the profile from the user's languages (0 adds it).
!define ILOT_UNINSTALL 1
!define SERVER_WINDOW_CLASS "ZLT_MAINPANE"
!define TRACE_LOG "ZltImeLog.txt"
!define UNINSTALLER "Uninstall.exe"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "ZeltaIMEServer"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZeltaIME"
; The system folders of each bitness, named so on a 64-bit Windows with the file system
; redirection of 32-bit programs turned off (on a 32-bit Windows System32 is the only one).
!define SYSTEM_FOLDER_NATIVE "$WINDIR\System32"
!define SYSTEM_FOLDER_32_ON_64 "$WINDIR\SysWOW64"
; dist/ layout: the server folder's data, the programs of each bitness.
!define DIST_SERVER_FOLDER "${DIST}\ZeltaIMEServer"
!define DIST_PROGRAMS_32 "${DIST}\win32"
!define DIST_PROGRAMS_64 "${DIST}\win64"
; The vendor folders and everything in them: owned by the administrators, who with the
; system alone may change them; users may read and run what is there. Windows lets every
; user create files below the common application data, and a file planted here (a library
; beside the server, say) would run in every user's server.
!define PROGRAM_FOLDER_SDDL "O:BAG:BAD:PAI(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)"
!define SE_FILE_OBJECT 1
; OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION
!define OWNER_AND_PROTECTED_DACL 0x80000005
; How long the uninstaller waits for a running server to close (steps of 100 ms).
!define SERVER_CLOSE_STEPS 100
; ------------------------------------------------------------------------------------------

Name "${PRODUCT_NAME}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
InstallDir "${VENDOR_DATA_FOLDER}\${SERVER_FOLDER_NAME}"
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show

!define MUI_ABORTWARNING
; The pages a person sees: welcome, the licence (the NOTICE shipped beside the server), the
; progress, and a finish page that says how to switch to the input method. A silent install
; shows none of them.
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${DIST_SERVER_FOLDER}\NOTICE"
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "$(FinishTitle)"
!define MUI_FINISHPAGE_TEXT "$(FinishText)"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

LangString AskPurge ${LANG_ENGLISH} "Also remove what you taught the input method (learned phrases, character order, word links, word-base backups) and your settings?"
LangString AskPurge ${LANG_SIMPCHINESE} "是否同时删除您教给输入法的内容（学到的词组、字序、词语关联、词库备份）和您的设置？"
LangString RegisterFailed ${LANG_ENGLISH} "The text service could not be registered:"
LangString RegisterFailed ${LANG_SIMPCHINESE} "无法注册文字服务："
LangString ProtectFailed ${LANG_ENGLISH} "The program folder could not be protected:"
LangString ProtectFailed ${LANG_SIMPCHINESE} "无法保护程序文件夹："
LangString NeedsNewerWindows ${LANG_ENGLISH} "This input method needs Windows 7 or later."
LangString NeedsNewerWindows ${LANG_SIMPCHINESE} "本输入法需要 Windows 7 或更高版本。"
LangString FinishTitle ${LANG_ENGLISH} "${PRODUCT_NAME} is installed"
LangString FinishTitle ${LANG_SIMPCHINESE} "泽塔输入法已安装"
LangString FinishText ${LANG_ENGLISH} "To type with it, press Win+Space (or click the language indicator on the taskbar) and choose $\"${PRODUCT_NAME}$\" under Chinese (Simplified, China).$\r$\n$\r$\nIf it is not listed there, add it in Settings > Time & Language > Language: Chinese (Simplified, China) > Options > Add a keyboard."
LangString FinishText ${LANG_SIMPCHINESE} "使用时按 Win+空格 (或单击任务栏上的语言指示器), 在 “中文(简体，中国)” 下选择 “${PRODUCT_NAME}”。$\r$\n$\r$\n如果列表中没有它, 请在 设置 > 时间和语言 > 语言 中: 中文(简体，中国) > 选项 > 添加键盘。"

; Registers (or with /u unregisters) one DLL with the regsvr32 of its own bitness; $0 is its
; exit code.
!macro RunRegsvr32 SYSTEM_FOLDER SWITCHES
  ExecWait '"${SYSTEM_FOLDER}\regsvr32.exe" /s ${SWITCHES} "${SYSTEM_FOLDER}\${SERVICE_DLL}"' $0
!macroend

; Asks Windows to add the input method to the current user's languages (FLAGS 0) or to remove
; it from them (ILOT_UNINSTALL); the result and the error code are logged, and a failure stops
; nothing. Loading the system's library needs the file system redirection that the sections
; turn off: a 32-bit installer on a 64-bit Windows would otherwise reach for the 64-bit library
; and never make the call.
!macro RequestProfile FLAGS
  ${If} ${RunningX64}
    ${EnableX64FSRedirection}
  ${EndIf}
  System::Call 'input::InstallLayoutOrTip(w "${PROFILE_TEXT}", i ${FLAGS}) i .r1 ?e'
  Pop $2
  ${If} ${RunningX64}
    ${DisableX64FSRedirection}
  ${EndIf}
  DetailPrint "InstallLayoutOrTip(${FLAGS}): $1 ($2)"
!macroend

!macro UseNativeViews
  ${If} ${RunningX64}
    ${DisableX64FSRedirection}
    SetRegView 64
  ${EndIf}
!macroend

Function .onInit
  SetShellVarContext all
  ; InstallDir was resolved before the context turned to all users.
  StrCpy $INSTDIR "${VENDOR_DATA_FOLDER}\${SERVER_FOLDER_NAME}"
  ${IfNot} ${AtLeastWin7}
    MessageBox MB_ICONSTOP "$(NeedsNewerWindows)" /SD IDOK
    SetErrorLevel 1
    Quit
  ${EndIf}
!ifdef TARGET_AMD64
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "$(NeedsNewerWindows)" /SD IDOK
    SetErrorLevel 1
    Quit
  ${EndIf}
!endif
FunctionEnd

; Gives folder $R0 (and what is below it) the program folders' owner and permissions; $R1 is
; 0 on success, else the error code.
Function ProtectFolder
  StrCpy $R1 1
  System::Call 'advapi32::ConvertStringSecurityDescriptorToSecurityDescriptorW(w "${PROGRAM_FOLDER_SDDL}", i 1, *p .r2, p 0) i .r3'
  ${If} $3 != 0
    System::Call 'advapi32::GetSecurityDescriptorDacl(p r2, *i .r4, *p .r5, *i .r6) i .r3'
    System::Call 'advapi32::GetSecurityDescriptorOwner(p r2, *p .r7, *i .r6) i .r8'
    ${If} $3 != 0
    ${AndIf} $8 != 0
      System::Call 'advapi32::SetNamedSecurityInfoW(w R0, i ${SE_FILE_OBJECT}, i ${OWNER_AND_PROTECTED_DACL}, p r7, p 0, p r5, p 0) i .R1'
    ${EndIf}
    System::Call 'kernel32::LocalFree(p r2)'
  ${EndIf}
FunctionEnd

!macro ProtectFolderOrQuit FOLDER
  StrCpy $R0 "${FOLDER}"
  Call ProtectFolder
  ${If} $R1 != 0
    MessageBox MB_ICONSTOP "$(ProtectFailed) $R0 ($R1)" /SD IDOK
    DetailPrint "protect $R0: $R1"
    SetErrorLevel 3
    Quit
  ${EndIf}
!macroend

Section "Install"
  !insertmacro UseNativeViews
  ; The folders are protected before anything is put in them.
  CreateDirectory "$INSTDIR"
  !insertmacro ProtectFolderOrQuit "$APPDATA\${VENDOR_FOLDER}"
  !insertmacro ProtectFolderOrQuit "${VENDOR_DATA_FOLDER}"
  !insertmacro ProtectFolderOrQuit "$INSTDIR"
  SetOutPath "$INSTDIR"
  ; Everything of the server folder in dist/ goes along, whatever its files are. The shipped
  ; phrase dictionary is put there only when missing: an earlier version learned into it, and
  ; its users' servers still copy what it holds.
  SetOverwrite on
  File /r /x "CiZuFlat.igb" /x "pycizudic.idx" /x "py2_3ZiCi1stZuMu.idx" \
       "${DIST_SERVER_FOLDER}\*.*"
  SetOverwrite off
  File "${DIST_SERVER_FOLDER}\CiZuFlat.igb"
  File "${DIST_SERVER_FOLDER}\pycizudic.idx"
  File "${DIST_SERVER_FOLDER}\py2_3ZiCi1stZuMu.idx"
  SetOverwrite on

  ; The server and the tutorial of the machine's bitness; the text service of each bitness
  ; in the system folder of that bitness.
  ${If} ${RunningX64}
    File "${DIST_PROGRAMS_64}\${SERVER_PROGRAM}"
    File "${DIST_PROGRAMS_64}\${TUTORIAL_PROGRAM}"
    SetOutPath "${SYSTEM_FOLDER_NATIVE}"
    File "${DIST_PROGRAMS_64}\${SERVICE_DLL}"
    SetOutPath "${SYSTEM_FOLDER_32_ON_64}"
    File "${DIST_PROGRAMS_32}\${SERVICE_DLL}"
  ${Else}
    File "${DIST_PROGRAMS_32}\${SERVER_PROGRAM}"
    File "${DIST_PROGRAMS_32}\${TUTORIAL_PROGRAM}"
    SetOutPath "${SYSTEM_FOLDER_NATIVE}"
    File "${DIST_PROGRAMS_32}\${SERVICE_DLL}"
  ${EndIf}
  SetOutPath "$INSTDIR"

  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${PRODUCT_VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${VENDOR_FOLDER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${SERVER_PROGRAM}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; Every user's logon starts the server.
  WriteRegStr HKLM "${RUN_KEY}" "${RUN_VALUE}" '"$INSTDIR\${SERVER_PROGRAM}"'

  ; Registration last: the text service is offered only once everything it needs is there.
  !insertmacro RunRegsvr32 "${SYSTEM_FOLDER_NATIVE}" ""
  StrCpy $R9 $0
  ${If} $0 != 0
    MessageBox MB_ICONSTOP "$(RegisterFailed) ${SYSTEM_FOLDER_NATIVE}\${SERVICE_DLL} ($0)" /SD IDOK
    DetailPrint "regsvr32 ${SYSTEM_FOLDER_NATIVE}\${SERVICE_DLL}: $0"
    SetErrorLevel 2
  ${EndIf}
  ${If} ${RunningX64}
    !insertmacro RunRegsvr32 "${SYSTEM_FOLDER_32_ON_64}" ""
    ${If} $0 != 0
      ; 32-bit programs then get no input method; 64-bit ones still do.
      MessageBox MB_ICONEXCLAMATION "$(RegisterFailed) ${SYSTEM_FOLDER_32_ON_64}\${SERVICE_DLL} ($0)" /SD IDOK
      DetailPrint "regsvr32 ${SYSTEM_FOLDER_32_ON_64}\${SERVICE_DLL}: $0"
    ${EndIf}
  ${EndIf}
  ${If} $R9 == 0
    ; Windows adds the input method to the installing user's languages on request, so it is at
    ; once among the ones Win+Space offers; the request comes once every registration is done.
    ; Where it fails the finish page says how to add it.
    !insertmacro RequestProfile 0
  ${EndIf}
SectionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

; Asks the running server of this logon to close and waits for its bar to go.
Function un.StopServer
  StrCpy $1 0
  ${Do}
    FindWindow $0 "${SERVER_WINDOW_CLASS}"
    ${If} $0 == 0
      ${Break}
    ${EndIf}
    ${If} $1 == 0
      SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    ${EndIf}
    IntOp $1 $1 + 1
    ${If} $1 > ${SERVER_CLOSE_STEPS}
      ${Break}
    ${EndIf}
    Sleep 100
  ${Loop}
FunctionEnd

; Deletes a file that a closing program may still hold for a moment; failing that, at reboot.
!macro DeleteSoon FILE
  StrCpy $1 0
  ${Do}
    ClearErrors
    Delete "${FILE}"
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    IntOp $1 $1 + 1
    ${If} $1 > ${SERVER_CLOSE_STEPS}
      Delete /REBOOTOK "${FILE}"
      ${Break}
    ${EndIf}
    Sleep 100
  ${Loop}
!macroend

; The current user's folder: what only shows the user's text (the exchange file, saying
; detail files, the trace log) and the English cache always go; the rest only with $R2 = 1. Other users' folders
; are theirs: the uninstaller cannot know them all.
Function un.RemoveUserFolder
  SetShellVarContext current
  ${If} $R2 == 1
    RMDir /r /REBOOTOK "${USER_VENDOR_FOLDER}"
  ${Else}
    Delete "${USER_VENDOR_FOLDER}\${SERVER_FOLDER_NAME}\${EXCHANGE_FILE}"
    Delete "${USER_VENDOR_FOLDER}\${SERVER_FOLDER_NAME}\FDS*.TMP"
    Delete "${USER_VENDOR_FOLDER}\${SERVER_FOLDER_NAME}\${ENGLISH_CACHE}"
    Delete "${USER_VENDOR_FOLDER}\${TRACE_LOG}"
    RMDir "${USER_VENDOR_FOLDER}\${SERVER_FOLDER_NAME}"
    RMDir "${USER_VENDOR_FOLDER}"
  ${EndIf}
  RMDir "$LOCALAPPDATA\${VENDOR_FOLDER}"
  SetShellVarContext all
FunctionEnd

Section "Uninstall"
  !insertmacro UseNativeViews
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/PURGE" $R1
  StrCpy $R2 0  ; 1: the user's own files go too
  ${IfNot} ${Errors}
    StrCpy $R2 1
  ${Else}
    MessageBox MB_YESNO|MB_DEFBUTTON2 "$(AskPurge)" /SD IDNO IDNO keepUserFiles
    StrCpy $R2 1
  keepUserFiles:
  ${EndIf}

  Call un.StopServer
  DeleteRegValue HKLM "${RUN_KEY}" "${RUN_VALUE}"

  ; The profile leaves the user's languages while the text service is still registered, so
  ; that the list never keeps an input method whose files are gone.
  !insertmacro RequestProfile ${ILOT_UNINSTALL}

  ; Applications that still have the text service loaded hold its file until they end.
  !insertmacro RunRegsvr32 "${SYSTEM_FOLDER_NATIVE}" "/u"
  Delete /REBOOTOK "${SYSTEM_FOLDER_NATIVE}\${SERVICE_DLL}"
  ${If} ${RunningX64}
    !insertmacro RunRegsvr32 "${SYSTEM_FOLDER_32_ON_64}" "/u"
    Delete /REBOOTOK "${SYSTEM_FOLDER_32_ON_64}\${SERVICE_DLL}"
  ${EndIf}

  !insertmacro DeleteSoon "$INSTDIR\${SERVER_PROGRAM}"
  ; Everything else of the server folder goes: it holds only what was installed (what the
  ; server writes lies in each user's own folder).
  RMDir /r /REBOOTOK "$INSTDIR"
  ; Earlier versions kept the text service's trace log in the vendor folder; the folders go
  ; when empty.
  Delete "${VENDOR_DATA_FOLDER}\${TRACE_LOG}"
  RMDir "${VENDOR_DATA_FOLDER}"
  RMDir "$APPDATA\${VENDOR_FOLDER}"
  Call un.RemoveUserFolder

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
