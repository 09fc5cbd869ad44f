#!/usr/bin/env python3
"""Checks that what stvor-cli says of itself and what its documents say
cannot drift apart:

- each option of `stvor-cli --help` stands in docs/cli.md's Options and in
  the man page's OPTIONS with the same names and the same words;
- the table of column names in docs/cli.md and the Russian guide lists the
  same names, and stvor-cli takes each of them for its operand (the man page,
  which must show in plain ASCII, points to docs/cli.md).

    check-docs.py STVOR-CLI SOURCE-DIR [EMULATOR]
"""
import re
import shlex
import subprocess
import sys

cli, source = sys.argv[1], sys.argv[2]
run = sys.argv[3:] + [cli]
failures = []


def fail(what):
    failures.append(what)


def words(text):
    return " ".join(text.split())


# ---- options ----
help_text = subprocess.run(run + ["--help"], capture_output=True, text=True, check=True).stdout
section = help_text[help_text.index("\nOptions (") :]
section = section[section.index(":\n") + 2 : section.index("\n\n")]
help_options = {}
current = None
for line in section.split("\n"):
    match = re.match(r"  (-\S.*?)(?:\s{2,}(.*))?$", line)
    if match:
        current = words(match.group(1)).lower()
        help_options[current] = match.group(2) or ""
    else:
        help_options[current] += " " + line.strip()
help_options = {name: words(text) for name, text in help_options.items()}

markdown = open(f"{source}/docs/cli.md", encoding="utf-8").read()
md_section = markdown[markdown.index("\n## Options\n") :]
md_section = md_section[: md_section.index("\n## ", 1)]
md_options = {}
for entry in re.findall(r"^- (.*?)(?=^- |\Z)", md_section, re.M | re.S):
    names, text = entry.split(": ", 1)
    md_options[words(names.replace("`", "")).lower()] = words(text)


def troff_text(lines):
    """The text that the man page's lines show, fonts and escapes dropped."""
    shown = []
    for line in lines:
        if line.startswith("."):
            macro, _, rest = line[1:].partition(" ")
            args = shlex.split(rest.replace("\\", "\\\\"), posix=True) if rest else []
            if macro in ("B", "I"):
                shown.append(" ".join(args))
            elif macro in ("BR", "RB", "BI", "IB", "IR", "RI"):
                shown.append("".join(args))
            # .TP, .PP, .IP, .RS, .RE, .nf, .fi and the like show no text.
        else:
            shown.append(line)
    text = " ".join(shown)
    for escape, plain in (("\\(lq", '"'), ("\\(rq", '"'), ("\\(aq", "'"), ("\\-", "-"),
                          ("\\(rs", "\\"), ("\\(ha", "^"), ("\\e", "\\"), ("\\%", ""),
                          ("\\&", ""), ("\\fR", ""), ("\\fB", ""), ("\\fI", ""),
                          ("\\fP", "")):
        text = text.replace(escape, plain)
    return words(text)


man = open(f"{source}/packaging/stvor-cli.1.in", encoding="utf-8").read()
man_section = man[man.index(".SH OPTIONS\n") :]
man_section = man_section[: man_section.index("\n.SH ", 1)]
man_options = {}
for entry in man_section.split("\n.TP\n")[1:]:
    lines = entry.strip("\n").split("\n")
    man_options[troff_text(lines[:1]).lower()] = troff_text(lines[1:])

for name, text in help_options.items():
    for where, options in (("docs/cli.md", md_options), ("the man page", man_options)):
        if name not in options:
            fail(f"{where} has no option {name!r}")
        elif options[name] != text:
            fail(f"{where} says of {name!r}:\n  {options[name]}\n--help says:\n  {text}")
for where, options in (("docs/cli.md", md_options), ("the man page", man_options)):
    for name in options:
        if name not in help_options:
            fail(f"{where} has an option {name!r} that --help has not")

# ---- column names ----
roles = {"spacing": ["range", "angle", "deviation"],
         "angle": ["rear", "eye", "distance", "front", "spacing"]}


def markdown_names(path, title):
    text = open(path, encoding="utf-8").read()
    table = text[text.index(title) :]
    names = {}
    for row in re.findall(r"^\| (.*) \|$", table, re.M)[1:9]:
        cells = [cell.strip() for cell in row.split(" | ")]
        role = cells[1].strip("`")
        names[role] = sorted(n.strip() for cell in cells[1:] for n in cell.strip("`").split(";"))
    return names


tables = {
    "docs/cli.md": markdown_names(f"{source}/docs/cli.md", "| Operand | Its own name"),
    "the Russian guide": markdown_names(f"{source}/docs/user-guide-ru.md", "| Число | Имя"),
}
reference = tables["docs/cli.md"]
for where, names in tables.items():
    if names != reference:
        fail(f"{where} lists other column names than docs/cli.md:\n  {names}\n  {reference}")
for command, operands in roles.items():
    for index, role in enumerate(operands):
        for name in reference.get(role, []):
            header = operands[:index] + [name + ", unit"] + operands[index + 1 :]
            values = [str(10 + i) for i in range(len(operands))]
            table = ";".join(header) + "\n" + ";".join(values) + "\n"
            got = subprocess.run(run + ["--csv", "--header", "--delimiter", ";", command],
                                 input=table.encode(), capture_output=True)
            if got.returncode == 2 or got.stderr:
                fail(f"{command}: the name {name!r} is not taken for {role}: "
                     f"{got.stderr.decode(errors='replace')}")

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
