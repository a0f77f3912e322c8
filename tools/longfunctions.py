#!/usr/bin/env python3
"""Lists the product's functions that are longer than a limit (60 lines by default).

A function's length runs from the first line of its signature to its closing brace. Lambdas
and local classes count with the function they stand in. Exits 1 when one is found that is
not allowed, 0 otherwise.

Usage: longfunctions.py [--limit N] [--allow NAME]... ROOT
"""

import argparse
import pathlib
import re
import sys

PRODUCT_FOLDERS = ["arith", "standards", "sheet", "measurements", "window", "persistence", "report",
                   "runner", "app"]

# Functions allowed to be longer, each with the reason; none today.
ALLOWED = set()

NOT_FUNCTION_HEADS = re.compile(r"^\s*(namespace|class|struct|union|enum|extern)\b")
ACCESS = re.compile(r"\b(public|private|protected|signals|Q_SIGNALS|public\s+slots|private\s+slots)\s*:(?!:)")
CONTROL = re.compile(r"^\s*(if|for|while|switch|catch|do|else|try)\b")


def blank_out(text):
    """The text with comments, strings, character literals and preprocessor lines turned into
    spaces, line breaks kept, so that braces and line numbers can be counted."""
    out = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            while i < n and text[i] != "\n":
                # a continued directive goes on past its backslash
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        raw = re.match(r'R"([^(\s]*)\(', text[i:i + 20])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            closing = ")" + raw.group(1) + '"'
            end = text.find(closing, i + raw.end())
            end = n if end < 0 else end + len(closing)
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        if c in "\"'":
            # a digit separator (1'000) is no character literal
            if c == "'" and i > 0 and text[i - 1].isdigit() and i + 1 < n and text[i + 1].isalnum():
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(" " * (min(j, n - 1) - i + 1))
            i = j + 1
            continue
        out.append(c)
        at_line_start = c == "\n" or (at_line_start and c in " \t")
        i += 1
    return "".join(out)


def function_name(head):
    """The name a head declares: the qualified identifier before its first parenthesis that
    is not a macro's."""
    for match in re.finditer(r"((?:[A-Za-z_~][\w]*\s*::\s*)*~?[A-Za-z_]\w*|operator\s*[^\s(]+)\s*\(", head):
        name = re.sub(r"\s+", "", match.group(1))
        last = name.split("::")[-1]
        if last.isupper() or last in ("alignas", "decltype", "noexcept", "requires"):
            continue
        return name
    return None


def long_functions(path, limit):
    text = blank_out(path.read_text(encoding="utf-8", errors="replace"))
    found = []
    scopes = []  # for each open brace: (is function body, name, first line)
    classes = []  # names of the classes we are in, for member functions defined inline
    head_start = 0
    line = 1
    for i, c in enumerate(text):
        if c == "\n":
            line += 1
        if c not in "{};":
            continue
        if c == ";":
            head_start = i + 1
            continue
        inside_function = any(s[0] for s in scopes)
        if c == "}":
            if scopes:
                is_function, name, first = scopes.pop()
                if name and name.startswith("class "):
                    classes.pop()
                elif is_function and not any(s[0] for s in scopes):
                    length = line - first + 1
                    if length > limit:
                        found.append((name, length, first))
            head_start = i + 1
            continue
        # An access label leaves its line breaks, so that the signature's first line is known.
        head = ACCESS.sub(" ", text[head_start:i])
        head_start = i + 1
        if inside_function:
            scopes.append((False, None, line))
            continue
        kind = NOT_FUNCTION_HEADS.match(head)
        if kind:
            if kind.group(1) in ("class", "struct", "union"):
                declared = re.match(r"\s*(?:class|struct|union)\s+(?:\w+\s+)*?(\w+)\s*(?:final\s*)?(?::|$)", head)
                classes.append(declared.group(1) if declared else "")
                scopes.append((False, "class " + (declared.group(1) if declared else ""), line))
            else:
                scopes.append((False, None, line))
            continue
        stripped = head.strip()
        if "(" not in stripped or CONTROL.match(stripped) or re.search(r"=\s*[^=]*$", stripped.split("(")[0]):
            scopes.append((False, None, line))
            continue
        name = function_name(stripped)
        if name is None:
            scopes.append((False, None, line))
            continue
        if "::" not in name and classes and classes[-1]:
            name = classes[-1] + "::" + name
        first = line - head.lstrip().count("\n")
        scopes.append((True, name, first))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", type=pathlib.Path)
    parser.add_argument("--limit", type=int, default=60)
    parser.add_argument("--allow", action="append", default=[])
    args = parser.parse_args()
    allowed = ALLOWED | set(args.allow)

    failing = False
    for folder in PRODUCT_FOLDERS:
        for path in sorted((args.root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or "translations" in path.parts:
                continue
            for name, length, first in long_functions(path, args.limit):
                relative = path.relative_to(args.root)
                note = " (allowed for now)" if name in allowed else ""
                print(f"{relative}:{first}: {name}: {length} lines{note}")
                failing = failing or name not in allowed
    return 1 if failing else 0


if __name__ == "__main__":
    sys.exit(main())
