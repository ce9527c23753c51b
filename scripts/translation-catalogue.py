#!/usr/bin/env python3
"""Edits of the translation catalogues that lupdate does not make itself.

Called by scripts/update-translations.sh:
  carry TS...       fill unfinished entries from entries of the same text in
                    other contexts (a text that moved to another file)
  list TS...        write every unfinished entry to standard output
  apply LIST TS...  take the translations filled into such a list
  count TS...       say how many entries are unfinished

The list is tab-separated: language, context, source text, disambiguation,
then the translation; an entry with plural forms (its source holds %n) takes
one column per form (Russian: 1, 2-4, 5 and more; English: 1, more). In every
field a backslash escapes: \\n is a line break, \\t a tab, \\\\ a backslash.
"""

import sys
import xml.etree.ElementTree as ET

PLURAL_FORMS = {"ru": 3, "en": 2}
FINISHED_OR_KEPT = (None, "vanished", "obsolete")


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append({"n": "\n", "t": "\t", "\\": "\\"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


class Catalogue:
    def __init__(self, path):
        self.path = path
        self.tree = ET.parse(path)
        self.language = self.tree.getroot().get("language", "").split("_")[0]

    def messages(self):
        for context in self.tree.getroot().iter("context"):
            name = context.findtext("name") or ""
            for message in context.iter("message"):
                yield name, message

    def save(self):
        self.tree.write(self.path, encoding="utf-8", xml_declaration=True)


def key(message):
    return (message.findtext("source") or "", message.findtext("comment") or "",
            message.get("numerus") == "yes")


def forms(message):
    translation = message.find("translation")
    if translation is None:
        return []
    if message.get("numerus") == "yes":
        return [form.text or "" for form in translation.iter("numerusform")]
    return [translation.text or ""]


def status(message):
    translation = message.find("translation")
    return None if translation is None else translation.get("type")


def unfinished(message):
    return status(message) == "unfinished"


def set_forms(message, values):
    translation = message.find("translation")
    if translation is None:
        translation = ET.SubElement(message, "translation")
    for child in list(translation):
        translation.remove(child)
    if message.get("numerus") == "yes":
        translation.text = None
        for value in values:
            ET.SubElement(translation, "numerusform").text = value
    else:
        translation.text = values[0]
    translation.attrib.pop("type", None)


def describe(context, message):
    source, comment, _ = key(message)
    text = f'[{context}] "{escape(source)}"'
    return text + (f" ({comment})" if comment else "")


def carry(paths):
    for path in paths:
        catalogue = Catalogue(path)
        known = {}
        for context, message in catalogue.messages():
            values = forms(message)
            if status(message) in FINISHED_OR_KEPT and all(values) and values:
                known.setdefault(key(message), []).append((context, tuple(values), status(message)))
        changed = False
        for context, message in catalogue.messages():
            if not unfinished(message) or any(forms(message)):
                continue
            others = [entry for entry in known.get(key(message), []) if entry[0] != context]
            choices = {values for _, values, _ in others}
            if len(choices) > 1:
                # More than one wording: the one the text moved away from wins.
                moved = {values for _, values, state in others if state is not None}
                if len(moved) != 1:
                    print(f"{path}: not filled, several translations in other contexts: "
                          f"{describe(context, message)}: "
                          + "; ".join(f"[{c}] {' | '.join(v)}" for c, v, _ in others), file=sys.stderr)
                    continue
                choices = moved
            if not choices:
                continue
            values = next(iter(choices))
            origin = ", ".join(c for c, v, _ in others if v == values)
            set_forms(message, list(values))
            changed = True
            print(f"{path}: filled {describe(context, message)} from [{origin}]: {' | '.join(values)}",
                  file=sys.stderr)
        if changed:
            catalogue.save()


def list_unfinished(paths):
    print("# language\tcontext\tsource\tdisambiguation\ttranslation (one column per plural form)")
    total = 0
    for path in paths:
        catalogue = Catalogue(path)
        for context, message in catalogue.messages():
            if not unfinished(message):
                continue
            source, comment, numerus = key(message)
            count = PLURAL_FORMS.get(catalogue.language, 2) if numerus else 1
            values = (forms(message) + [""] * count)[:count]
            print("\t".join([catalogue.language, escape(context), escape(source), escape(comment)]
                            + [escape(v) for v in values]))
            total += 1
    print(f"{total} unfinished entries listed", file=sys.stderr)


def apply(list_path, paths):
    catalogues = {}
    for path in paths:
        catalogue = Catalogue(path)
        catalogues[catalogue.language] = catalogue
    taken, errors = 0, 0
    with open(list_path, encoding="utf-8") as rows:
        for number, line in enumerate(rows, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) < 5:
                print(f"{list_path}:{number}: fewer than five columns", file=sys.stderr)
                errors += 1
                continue
            language, context, source, comment = (unescape(f) for f in fields[:4])
            values = [unescape(f) for f in fields[4:]]
            if not any(values):
                continue
            catalogue = catalogues.get(language)
            if catalogue is None:
                print(f"{list_path}:{number}: no catalogue for language {language}", file=sys.stderr)
                errors += 1
                continue
            matches = [m for c, m in catalogue.messages()
                       if c == context and key(m)[:2] == (source, comment)]
            if not matches:
                print(f"{list_path}:{number}: no entry [{context}] \"{escape(source)}\"", file=sys.stderr)
                errors += 1
                continue
            message = matches[0]
            expected = PLURAL_FORMS.get(language, 2) if message.get("numerus") == "yes" else 1
            if len(values) != expected or not all(values):
                print(f"{list_path}:{number}: {describe(context, message)} needs {expected} "
                      f"non-empty form(s), got {len(values)}", file=sys.stderr)
                errors += 1
                continue
            set_forms(message, values)
            taken += 1
    for catalogue in catalogues.values():
        catalogue.save()
    print(f"{taken} translations taken, {errors} lines refused", file=sys.stderr)
    return 1 if errors else 0


def count(paths):
    for path in paths:
        catalogue = Catalogue(path)
        left = sum(1 for _, m in catalogue.messages() if unfinished(m))
        print(f"{path}: {left} unfinished", file=sys.stderr)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    command, rest = argv[1], argv[2:]
    if command == "carry":
        carry(rest)
    elif command == "list":
        list_unfinished(rest)
    elif command == "apply" and len(rest) >= 2:
        return apply(rest[0], rest[1:])
    elif command == "count":
        count(rest)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
