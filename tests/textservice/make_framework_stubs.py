#!/usr/bin/env python3
"""Writes FrameworkStubs.h: for each named framework interface a base struct whose methods all
answer E_NOTIMPL, so a test fake overrides only what the text service calls.

Usage: make_framework_stubs.py <mingw-w64 include dir>/msctf.h > FrameworkStubs.h
"""
import re
import sys

INTERFACES = [
    "ITfThreadMgr", "ITfKeystrokeMgr", "ITfSource", "ITfDocumentMgr", "ITfContext",
    "ITfInsertAtSelection", "ITfContextComposition", "ITfRange", "ITfComposition",
    "ITfContextView", "ITfEditRecord", "ITfInputProcessorProfiles",
]


def split_params(text):
    params, depth, current = [], 0, ""
    for ch in text:
        if ch == "," and depth == 0:
            params.append(current)
            current = ""
            continue
        depth += ch == "("
        depth -= ch == ")"
        current += ch
    if current.strip():
        params.append(current)
    return [" ".join(p.split()) for p in params]


def unnamed(param):
    # Drop the parameter's name: the stubs use none, and -Wextra would warn on each.
    return re.sub(r"\s*\b\w+$", "", param) if param not in ("void", "") else param


def stub_for(header, name):
    match = re.search(r"\n%s : public (\w+)\n\{(.*?)\n\};" % name, header, re.S)
    if not match:
        sys.exit("interface not found: " + name)
    lines = ["struct Stub%s : %s {" % (name[1:], name)]
    for method in re.finditer(r"virtual (\w+) STDMETHODCALLTYPE (\w+)\((.*?)\) = 0;",
                              match.group(2), re.S):
        result, method_name, params = method.groups()
        params = ", ".join(unnamed(p) for p in split_params(params))
        lines.append("    %s STDMETHODCALLTYPE %s(%s) override { return E_NOTIMPL; }"
                     % (result, method_name, params))
    lines.append("};")
    return "\n".join(lines)


def main():
    header = open(sys.argv[1]).read()
    print("// Made by make_framework_stubs.py from the MinGW-w64 msctf.h; do not edit.")
    print("#pragma once\n\n#include <windows.h>\n\n#include <msctf.h>\n")
    print("\n\n".join(stub_for(header, name) for name in INTERFACES))


if __name__ == "__main__":
    main()
