"""The interface texts of the server: the one table of their translations, the lookup the
server makes in an interface-language file, and the scan of the sources for every text the
server hands to translation. Used by make-language-files and check-ui-texts beside it."""

import os
import re

# The languages of the table, their interface-language file and the code page each file is
# written in (the Chinese file serves the Traditional interface too: its texts are GBK and
# the server turns them into Big5 where it draws them).
LANGUAGES = [
    # (table column, file name, code page for Python's codecs)
    ("zh", "vendrasi.ini", "gbk"),
    ("en", "vendrasi_en.ini", "gbk"),
    ("de", "vendrasi_German.ini", "gbk"),
    ("ja", "vendrasi_Japanese.ini", "cp932"),
    ("ko", "vendrasi_Korean.ini", "cp949"),
]
SECTION = "UI_STR"
# The server reads at most 511 bytes of a value.
MAX_VALUE_BYTES = 511


class TableError(Exception):
    pass


def read_table(path):
    """Reads the table: blocks of "key: <English text>" followed by "<column>: <text>" lines,
    separated by blank lines; '#' starts a comment line. Returns a list of (key, {column: text})
    in file order. A value "=" stands for the key itself."""
    entries = []
    seen = set()
    current = None
    with open(path, encoding="utf-8") as table:
        for number, raw in enumerate(table, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                current = None if not line.strip() else current
                continue
            column, sep, text = line.partition(":")
            if not sep:
                raise TableError(f"{path}:{number}: expected 'column: text'")
            column, text = column.strip(), text.strip()
            if column == "key":
                if text.lower() in seen:
                    raise TableError(f"{path}:{number}: key given twice: {text}")
                seen.add(text.lower())
                current = (text, {})
                entries.append(current)
            elif current is None:
                raise TableError(f"{path}:{number}: '{column}' outside an entry")
            elif column not in {c for c, _, _ in LANGUAGES}:
                raise TableError(f"{path}:{number}: unknown column '{column}'")
            else:
                current[1][column] = current[0] if text == "=" else text
    for key, texts in entries:
        missing = [c for c, _, _ in LANGUAGES if c != "en" and c not in texts]
        if missing:
            raise TableError(f"{path}: '{key}' lacks {', '.join(missing)}")
    return entries


# Scripts that must not appear in a column's texts: a reader of that language could not read
# them there (Japanese kana in a Chinese text, Korean in a Japanese one, CJK in a Western one).
KANA = ((0x3040, 0x30FF), (0x31F0, 0x31FF), (0xFF66, 0xFF9F))
HANGUL = ((0x1100, 0x11FF), (0x3130, 0x318F), (0xAC00, 0xD7A3))
HAN = ((0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xF900, 0xFAFF))
FOREIGN_SCRIPTS = {
    "zh": (("Japanese kana", KANA), ("Korean hangul", HANGUL)),
    "ja": (("Korean hangul", HANGUL),),
    "ko": (("Japanese kana", KANA),),
    "de": (("Chinese characters", HAN), ("Japanese kana", KANA), ("Korean hangul", HANGUL)),
    "en": (("Chinese characters", HAN), ("Japanese kana", KANA), ("Korean hangul", HANGUL)),
}


def foreign_script(column, text, key):
    """The name of a script in `text` that the column's readers cannot read, or None. Characters
    that the English key itself holds (a symbol page's sample, say) are allowed."""
    for name, ranges in FOREIGN_SCRIPTS.get(column, ()):
        for ch in text:
            if ch in key:
                continue
            if any(low <= ord(ch) <= high for low, high in ranges):
                return f"{name} {ch!r}"
    return None


def encode_value(text, codec, key, column):
    try:
        data = text.encode(codec)
    except UnicodeEncodeError as error:
        raise TableError(f"'{key}' ({column}): {text[error.start]!r} is not in {codec}")
    if len(data) > MAX_VALUE_BYTES:
        raise TableError(f"'{key}' ({column}) is longer than {MAX_VALUE_BYTES} bytes")
    if b"\n" in data or b"\r" in data:
        raise TableError(f"'{key}' ({column}) holds a line break; write \\n")
    return data


# ---- the lookup the server makes (profile-file key matching and its normalised keys) ----

def read_ini_section(data, codec):
    """The keys of section UI_STR of an interface-language file, folded to lower case, with
    their values; empty values count as missing, as they do for the server."""
    values = {}
    in_section = False
    for raw in data.split(b"\n"):
        line = raw.rstrip(b"\r").strip()
        if line.startswith(b"[") and line.endswith(b"]"):
            in_section = line[1:-1].strip().decode("ascii", "replace").lower() == SECTION.lower()
            continue
        if not in_section or b"=" not in line:
            continue
        key, _, value = line.partition(b"=")
        key = key.strip().decode(codec)
        value = value.strip()
        if value and key.lower() not in values:
            values[key.lower()] = value
    return values


def normalised_keys(text):
    """The keys the server tries for a text with no entry of its own, in order."""
    key = text
    if len(key) >= 2 and key.endswith(":"):
        key = key[:-1]
    key = key.replace("&", "").replace("...", "").replace("..", "").replace("\t", " ")
    keys = [key]
    slashed = key.replace(" / ", "/").replace(" / ", "/")
    if slashed != key:
        keys.append(slashed)
    return keys


def finds_translation(values, text):
    if text.strip().lower() in values:
        return True
    return any(k.strip().lower() in values for k in normalised_keys(text))


# ---- the scan of the sources ----

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
RC_TEXT_STATEMENT = re.compile(
    r'^\s*(CAPTION|LTEXT|RTEXT|CTEXT|PUSHBUTTON|DEFPUSHBUTTON|GROUPBOX|AUTOCHECKBOX|'
    r'AUTORADIOBUTTON|CHECKBOX|RADIOBUTTON|CONTROL|MENUITEM)\s+"((?:[^"\\]|\\.)*)"')
# Functions that translate (or show translated) the text given to them.
SINKS = ("TranslateUiText", "TranslateUiTextW", "FormatUIString", "FormatUIStringV",
         "ChnMessageBox", "ChnMessageBoxFmt", "ShowDialogMessage", "TranslateDialogText",
         "TranslateDialogTextGbk", "InUiLanguage", "DrawTextButton", "DrawCheckFrame")
SINK_CALL = re.compile(r"\b(" + "|".join(SINKS) + r")\s*\(")
# Constants of these names hold texts shown to the person (status tips and messages).
TEXT_CONSTANT = re.compile(
    r"\b(k\w*(?:Tip|Tips|Text|Texts|Hint|Question|Status))\s*(?:\[\s*\w*\s*\])?\s*=\s*\{?")
# Files whose tables hold interface texts: every literal with a letter in them is one, apart
# from IGNORED below.
TEXT_TABLE_FILES = (
    "server/BarCells.cpp", "server/panes/SymbolTable.cpp", "server/dialogs/SysPrefs.cpp",
    "server/dialogs/SysOpt_win.cpp", "server/dialogs/InputOptDlg_win.cpp",
    "server/panes/SymbolPane_win.cpp", "server/dialogs/ZiPartsGrid.cpp",
)
# Literals of those files (and of the constants above) that are names, not texts.
IGNORED = {
    "InputPane", "SymbolPane", "`1234567890-=", "QWERTYUIOP[]\\\\", "ASDFGHJKL;'",
    "ZXCVBNM,./", "CandidateBarStyle", "BackgroundOfInputBars", "%d",
    "xinchao", "chuantong", "zidigyi",  # the pinyin of the preview's sample candidates
    "Deutsch",  # a language named in its own language, the same in every interface
    "comdlg32.dll", "ChooseColorW",  # the colour dialog, taken from its library at first use
}


def _unescape(body):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(
        m.group(1), "\\" + m.group(1)), body)


def _is_text(literal):
    return (re.search(r"[A-Za-z]", literal) is not None and "\\x" not in literal
            and literal not in IGNORED)


def _joined_literal_at(source, start):
    """The value of the adjacent literals that begin at `start` (after blanks), or None."""
    pos = start
    parts = []
    while True:
        m = re.compile(r'\s*(?:u8|u|L)?"((?:[^"\\\n]|\\.)*)"').match(source, pos)
        if not m:
            break
        parts.append(m.group(1))
        pos = m.end()
    return ("".join(parts), pos) if parts else (None, start)


def _call_arguments(source, open_paren):
    depth, pos = 0, open_paren
    while pos < len(source):
        c = source[pos]
        if c == '"':
            pos = LITERAL.match(source, pos).end()
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                return source[open_paren + 1:pos]
        pos += 1
    return ""


def _strip_comments(source):
    out = []
    pos = 0
    for m in re.finditer(r'//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'',
                         source, re.S):
        if m.group(0).startswith("/"):
            out.append(source[pos:m.start()])
            pos = m.end()
    out.append(source[pos:])
    return re.sub(r"(?m)^\s*#.*$", "", "".join(out))


def scan_rc(path):
    texts = set()
    with open(path, encoding="utf-8") as rc:
        for line in rc:
            m = RC_TEXT_STATEMENT.match(line)
            if not m or not m.group(2):
                continue
            text = _unescape(m.group(2))
            if m.group(1) == "MENUITEM":
                text = text.split("\t")[0]  # the menus translate the label, not the key
            if re.search(r"[A-Za-z]", text):
                texts.add(text.strip())
    return texts


def _definitions(stripped):
    """The literal each constant k<Name> of the sources is set to."""
    definitions = {}
    for source in stripped.values():
        for m in re.finditer(r"\b(k\w+)\s*(?:\[\s*\w*\s*\])?\s*=\s*", source):
            value, _ = _joined_literal_at(source, m.end())
            if value is not None:
                definitions.setdefault(m.group(1), value)
    return definitions


def _sink_arguments(source, sink_call, definitions):
    """The literals, and the constants' literals, given to the calls `sink_call` finds."""
    texts = set()
    for m in sink_call.finditer(source):
        arguments = _call_arguments(source, m.end() - 1)
        pos = 0
        while pos < len(arguments):
            value, end = _joined_literal_at(arguments, pos)
            if value is not None:
                texts.add(value)
                pos = end
                continue
            ident = re.compile(r"\b(k[A-Z]\w*)\b").match(arguments, pos)
            if ident and ident.group(1) in definitions:
                texts.add(definitions[ident.group(1)])
                pos = ident.end()
                continue
            pos += 1
    return texts


def scan_cpp(sources):
    """sources: {relative path: text}. Returns the texts passed to translation."""
    texts = set()
    stripped = {path: _strip_comments(text) for path, text in sources.items()}
    definitions = _definitions(stripped)
    for path, source in stripped.items():
        texts |= _sink_arguments(source, SINK_CALL, definitions)
        for m in TEXT_CONSTANT.finditer(source):
            pos = m.end()
            while True:
                value, end = _joined_literal_at(source, pos)
                if value is None:
                    break
                texts.add(value)
                comma = re.compile(r"\s*,\s*").match(source, end)
                if not comma:
                    break
                pos = comma.end()
        if path in TEXT_TABLE_FILES:
            pos = 0
            while True:
                lm = LITERAL.search(source, pos)
                if not lm:
                    break
                value, end = _joined_literal_at(source, lm.start())
                texts.add(value)
                pos = end
    return {_unescape(t).strip() for t in texts if _is_text(t)}


def _read_tree(root):
    """The resource scripts' paths and the C++ sources {relative path: text} of the server
    and its engine."""
    scripts = []
    cpp = {}
    for folder in ("server", "engine"):
        for dirpath, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                if name.endswith(".rc"):
                    scripts.append(full)
                elif name.endswith((".cpp", ".h")):
                    with open(full, encoding="latin-1") as f:
                        cpp[rel] = f.read()
    return scripts, cpp


def scan_tree(root):
    """Every text the server and its engine hand to translation."""
    scripts, cpp = _read_tree(root)
    texts = set()
    for script in scripts:
        texts |= scan_rc(script)
    return texts | scan_cpp(cpp)


# Calls whose text ends up, translated, as a line of the server's message box.
MESSAGE_CALL = re.compile(r"\b(ChnMessageBox|ChnMessageBoxFmt|ShowDialogMessage|NoticeLine)\s*\(")


MESSAGE_LINES_FILE = "engine/learning/DataNotices.h"
MESSAGE_CONSTANT = re.compile(r"\bk\w*Help\s*\[\s*\]\s*=\s*")


def scan_messages(root):
    """Every text the server shows in its message box, as a line of its own or the whole."""
    _, cpp = _read_tree(root)
    stripped = {path: _strip_comments(text) for path, text in cpp.items()}
    definitions = _definitions(stripped)
    texts = set()
    for path, source in stripped.items():
        texts |= _sink_arguments(source, MESSAGE_CALL, definitions)
        # The notices the engine composes line by line, and the panes' help.
        if path == MESSAGE_LINES_FILE:
            texts |= {m.group(1) for m in LITERAL.finditer(source)}
        for m in MESSAGE_CONSTANT.finditer(source):
            value, _ = _joined_literal_at(source, m.end())
            texts.add(value or "")
    return {_unescape(t).strip() for t in texts if _is_text(t)}


# ---- what the server shows for a text in each language ----

# Letters that a file's code page lacks, in the spelling a reader of that language uses when
# they are not at hand (code page 936 has no a/o umlaut or sharp s for the German file).
FALLBACK_SPELLINGS = {"ä": "ae", "ö": "oe", "ü": "ue", "Ä": "Ae", "Ö": "Oe", "Ü": "Ue",
                      "ß": "ss"}


def in_code_page(text, column):
    """The text as the column's file holds it."""
    if column == "de":
        text = "".join(FALLBACK_SPELLINGS.get(c, c) for c in text)
    return text


def column_values(entries, column):
    """{key folded to lower case: value} of one column, as its file holds them."""
    return {key.lower(): in_code_page(texts.get(column, key), column) for key, texts in entries}


def translate(values, text, codec):
    """What the server shows for `text` given a column's values: the direct entry as stored,
    else the entry of the normalised key with its line breaks expanded and the text's
    trailing dots or colon put back; the text itself when there is none."""
    if not text:
        return text
    direct = values.get(text.strip().lower())
    if direct:
        return direct
    colon = len(text) >= 2 and text.endswith(":")
    dots = 0 if text.endswith(":") else len(text) - len(text.rstrip("."))
    for key in normalised_keys(text):
        value = values.get(key.strip().lower())
        if not value:
            continue
        value = value.replace("\\n", " \n")
        ends_in_two_dots = len(value.encode(codec)) > 2 and value.endswith("..")
        if dots > 0 and not ends_in_two_dots:
            value += "." * dots
        return value + (":" if colon else "")
    return text
