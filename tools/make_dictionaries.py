#!/usr/bin/python3
"""Writes the dictionary panel's word lists data/dic/en-cz.txt and
data/dic/de-cz.txt from Debian's FreeDict packages:

    apt-get install dict-freedict-eng-ces dict-freedict-deu-eng
    /usr/bin/python3 tools/make_dictionaries.py [--dictd DIR] [--out DIR] [--seed N]

Both files are Windows-1250 with CR LF, one record a line and four quoted
fields a record: foreign word, pronunciation, note, Czech word.  The format
has no escape, so a double quote inside a field becomes an apostrophe and
line breaks become blanks.

en-cz: every pair of the English-Czech dictionary, one record for each
English headword and Czech translation.  The source has no pronunciations,
so that field stays empty; the note is the part of speech in Czech, then the
source's subject label (e.g. "[eko]") and its short usage note ("čeho").

de-cz: there is no German-Czech FreeDict dictionary in Debian, so the pairs
are derived through English: a German sense lists English equivalents, and
each English word is looked up in the English-Czech data.  A Czech word is
a candidate only when the parts of speech agree wherever both sides state
one (inflected German forms come without one: capitalised means a noun)
and its ending fits the German word class (an infinitive in -t/-ti for a
verb, no verb or -ý adjective for a noun, -ý/-í/-á/-é for an adjective).
Each English word linking the German word to the Czech one weighs
1/(its number of Czech translations in that part of speech, or those of the
form it is inflected from); "hop"/"hops" or "-ise"/"-ize" count once.
The pair is kept when
  * two or more English words lead there with a weight of at least 0.3, or
  * one English word of weight at least 0.5 leads there, the German word
    has at most three senses of that part of speech and at most three German
    headwords translate to that English word, or
  * one English word with a single Czech translation leads there, it is
    the first translation of one of the German word's senses, and it is that
    sense's only translation or at most six German headwords translate to it.
The note says "přes angličtinu (english words)" and the German part of
speech and gender.  The pronunciation is a Czech-style reading of the
source's IPA (š, č, ch, long vowels with an acute), since Windows-1250 has
no IPA symbols; it stays empty for headwords with "jdn."/"etw." and where
the IPA has symbols the reading does not know.

Characters Windows-1250 lacks lose only their accent where that helps
(è -> e, ñ -> n) or get a short spelling (æ -> ae, … -> ...); a record with
anything else left over is dropped and counted.  After writing, the files
are read back and checked.
"""
import argparse
import collections
import gzip
import os
import random
import re
import sys
import unicodedata

B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

# ---------------------------------------------------------------- reading


def b64_number(text):
    n = 0
    for ch in text:
        n = n * 64 + B64.index(ch)
    return n


def dictd_entries(dictd, name):
    """Yields the text of every entry of a dictd database once, in index order."""
    with gzip.open(os.path.join(dictd, f"freedict-{name}.dict.dz"), "rb") as f:
        data = f.read()  # dictzip is gzip with an extra header field
    seen = set()
    with open(os.path.join(dictd, f"freedict-{name}.index"), encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) != 3 or parts[0].startswith("00database") or parts[0].startswith("00-database"):
                continue
            where = (b64_number(parts[1]), b64_number(parts[2]))
            if where in seen:
                continue
            seen.add(where)
            yield data[where[0]:where[0] + where[1]].decode("utf-8")


# ---------------------------------------------------------------- text clean-up

EXTRA = {
    "æ": "ae", "Æ": "AE", "œ": "oe", "Œ": "OE", "ø": "o", "Ø": "O", "ð": "d", "Ð": "D",
    "þ": "th", "Þ": "Th", "ı": "i", "ŋ": "ng", "…": "...", "‐": "-", "‑": "-", "‒": "-",
    "―": "-", "′": "'", "″": "''", "‹": "<", "›": ">", "×": "x",
}


def to_cp1250(text):
    """The text with every character Windows-1250 can hold kept, others
    spelled without their accent or by EXTRA; None if that is not enough."""
    out = []
    for ch in text:
        try:
            ch.encode("cp1250")
            out.append(ch)
            continue
        except UnicodeEncodeError:
            pass
        if ch in EXTRA:
            out.append(EXTRA[ch])
            continue
        base = "".join(c for c in unicodedata.normalize("NFKD", ch) if not unicodedata.combining(c))
        try:
            base.encode("cp1250")
        except UnicodeEncodeError:
            return None
        if not base:
            return None
        out.append(base)
    return "".join(out)


def field(text):
    """A field's value: one line, no double quote, no outer blanks."""
    text = text.replace('"', "'")
    text = re.sub(r"\s+", " ", text)
    return text.strip()


# ---------------------------------------------------------------- English-Czech

EN_POS = {
    "n": "podstatné jméno", "n, pl": "podstatné jméno, množné číslo", "pl": "množné číslo",
    "adj": "přídavné jméno", "adj, pl": "přídavné jméno, množné číslo", "v": "sloveso",
    "adv": "příslovce", "pron": "zájmeno", "interj": "citoslovce", "num": "číslovka",
    "prep": "předložka", "conj": "spojka", "lat": "latinsky",
}
EN_POS_GROUP = {"n": "n", "n, pl": "n", "pl": "n", "adj": "adj", "adj, pl": "adj", "v": "v",
                "adv": "adv", "pron": "pron", "interj": "interj", "num": "num", "prep": "prep",
                "conj": "conj"}
TAGS = re.compile(r"^\s*((?:\[[^\]]*\]\s*)+)")


def parse_eng_ces(text):
    """(headword, pos or None, Czech word, [subject labels], usage note) of one entry."""
    lines = text.rstrip("\n").split("\n")
    m = re.match(r"^(.*?)(?: <([^>]*)>)?$", lines[0])
    head, pos = m.group(1), m.group(2)
    czech, labels, notes = "", [], []
    for line in lines[1:]:
        stripped = line.strip()
        if not stripped:
            continue
        if stripped.startswith("Note:"):
            note = stripped[5:].strip()
            if len(note) >= 2 and note[0] == '"' and note[-1] == '"' and note.count('"') == 2:
                note = note[1:-1]
            notes.append(note)
        elif not czech:
            line = re.sub(r"\s*\((?:n|adj|v):\)\s*$", "", line)  # a stray word-class mark
            t = TAGS.match(line)
            if t:
                labels = re.findall(r"\[[^\]]*\]", t.group(1))
                line = line[t.end():]
            czech = line
        else:
            czech += " " + line
    return head, pos, czech, labels, "; ".join(notes)


def en_key(text):
    """What an English word is looked up by: lower case, no labels, no
    "sth."/"sb." placeholders."""
    text = re.sub(r"\[[^\]]*\]|<[^>]*>|\{[^}]*\}", " ", text).lower()
    text = re.sub(r"\b(something|someone|somebody)\b", " ", text)
    words = [w for w in text.replace("’", "'").split()
             if w not in ("sth.", "st.", "sb.", "sth", "sb", "so.", "smb.", "sth./sb.", "sb./sth.")]
    return " ".join(words).strip(" ,;.")


def en_stem(key):
    """One spelling for the inflected and the British and American forms of
    an English word, so that "hop" and "hops" count as one link."""
    words = key.split()
    if not words:
        return key
    w = words[-1]
    w = re.sub(r"is(e|es|ed|ing|ation|ations)$", r"iz\1", w)
    w = re.sub(r"our(s?)$", r"or\1", w)
    for old, new in (("ies", "y"), ("sses", "ss"), ("ches", "ch"), ("shes", "sh"), ("xes", "x"),
                     ("ied", "y"), ("ing", ""), ("ed", ""), ("es", "e"), ("s", "")):
        if w.endswith(old) and len(w) - len(old) >= 3 and not (old == "s" and w.endswith("ss")):
            w = w[: len(w) - len(old)] + new
            break
    if len(w) > 3 and w[-1] == w[-2] and w[-1] not in "aeiouls":
        w = w[:-1]  # hopp(ed) -> hop
    w = w.rstrip("e")
    return " ".join(words[:-1] + [w])


def en_base_forms(key):
    """The key and the forms it may be inflected from."""
    words = key.split()
    if not words:
        return [key]
    w, rest = words[-1], words[:-1]
    forms = {w}
    for old, news in (("ies", ("y",)), ("es", ("", "e")), ("s", ("",)), ("ied", ("y",)),
                      ("ed", ("", "e")), ("ing", ("", "e")), ("er", ("", "e")), ("est", ("", "e")),
                      ("ly", ("", "le"))):
        if w.endswith(old) and len(w) - len(old) >= 2:
            stem = w[: len(w) - len(old)]
            for new in news:
                forms.add(stem + new)
            if len(stem) > 2 and stem[-1] == stem[-2]:
                forms.add(stem[:-1])
    return [" ".join(rest + [f]) for f in sorted(forms)]


def build_en_cz(dictd, stats):
    records, lookup = [], collections.defaultdict(list)
    for text in dictd_entries(dictd, "eng-ces"):
        head, pos, czech, labels, note = parse_eng_ces(text)
        head, czech = field(head), field(czech)
        if not head or not czech:
            stats["en-cz: entry without headword or translation"] += 1
            continue
        note_parts = [EN_POS.get(pos, pos)] if pos else []
        note_parts += labels
        short_note = field(note)
        if short_note and len(short_note) <= 80:
            note_parts.append(short_note)
        rec = [to_cp1250(x) for x in (head, "", field("; ".join(note_parts)), czech)]
        if None in rec:
            stats["en-cz: character Windows-1250 cannot hold"] += 1
            continue
        records.append(tuple(rec))
        lookup[en_key(head)].append((EN_POS_GROUP.get(pos), rec[3], labels))
    return records, lookup


# ---------------------------------------------------------------- German-English

DE_POS_WORDS = {
    "masc": "mužský rod", "fem": "ženský rod", "neut": "střední rod", "pl": "množné číslo",
    "adj": "přídavné jméno", "adv": "příslovce", "v": "sloveso", "trans": "přechodné",
    "intr": "nepřechodné", "refl": "zvratné", "prep": "předložka", "conj": "spojka",
    "pron": "zájmeno", "num": "číslovka", "int": "citoslovce", "art": "člen",
}
DE_POS_GROUP = {"n": "n", "pl": "n", "masc": "n", "fem": "n", "neut": "n", "adj": "adj",
                "adv": "adv", "v": "v", "prep": "prep", "conj": "conj", "pron": "pron",
                "num": "num", "int": "interj"}


def de_pos_groups(pos):
    if not pos:
        return frozenset()
    words = [w.strip() for w in pos.split(",")]
    if "v" in words:
        return frozenset({"v"})
    return frozenset(DE_POS_GROUP[w] for w in words if w in DE_POS_GROUP)


def de_pos_note(pos):
    if not pos:
        return ""
    words = []
    for w in (x.strip() for x in pos.split(",")):
        if w in ("n", "sg", "sg only", "pers", "rel", "inter"):
            if w == "n" and not any(g in pos for g in ("masc", "fem", "neut", "pl")):
                words.append("podstatné jméno")
            continue
        if w in DE_POS_WORDS and DE_POS_WORDS[w] not in words:
            words.append(DE_POS_WORDS[w])
    if words and words[0] in ("mužský rod", "ženský rod", "střední rod"):
        words.insert(0, "podstatné jméno")
    return ", ".join(words)


def split_top(text, sep=","):
    """Splits at separators outside brackets."""
    parts, depth, cur = [], 0, []
    for ch in text:
        if ch in "([{<":
            depth += 1
        elif ch in ")]}>":
            depth = max(0, depth - 1)
        if ch == sep and depth == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(ch)
    parts.append("".join(cur))
    return parts


def parse_deu_eng(text):
    """(headword, IPA, pos, [(English word, English pos)]) of one sense, or None."""
    lines = text.rstrip("\n").split("\n")
    m = re.match(r"^(.*?)(?: /([^/]*)/)?(?: <([^>]*)>)?$", lines[0])
    if not m or len(lines) < 2:
        return None
    head, ipa, pos = m.group(1), m.group(2) or "", m.group(3)
    line = lines[1]
    if line.startswith("   ") or not line.strip():
        return None
    t = TAGS.match(line)
    if t:
        line = line[t.end():]
    items = []
    for part in split_top(line):
        part = part.strip()
        if not part or part.startswith("/"):
            continue  # the pronunciation of an abbreviation
        pm = re.match(r"^(.*?)\s*<([^>]*)>", part)
        if pm:
            word, epos = pm.group(1), pm.group(2)
        else:
            word, epos = part, None
        items.append((word.strip(), epos))
    return head, ipa, pos, items


IPA_SEQ = [
    ("aɪ", "aj"), ("ɑɪ", "aj"), ("aʊ", "au"), ("ɑʊ", "au"), ("ɔɪ", "oj"), ("ɔʏ", "oj"), ("ɔø", "oj"),
    ("tʃ", "č"), ("ts", "c"), ("ŋk", "nk"), ("ŋɡ", "ng"),
    ("aː", "á"), ("ɑː", "á"), ("eː", "é"), ("ɛː", "é"), ("iː", "í"), ("oː", "ó"), ("ɔː", "ó"),
    ("uː", "ú"), ("yː", "ü"), ("øː", "ö"), ("œː", "ö"),
]
IPA_ONE = {
    "a": "a", "ɑ": "a", "ɐ": "er", "ɜ": "er", "ə": "e", "e": "e", "ɛ": "e", "i": "i", "ɪ": "i",
    "o": "o", "ɔ": "o", "ɒ": "o", "u": "u", "ʊ": "u", "y": "ü", "ø": "ö", "œ": "ö", "ʌ": "a",
    "ʃ": "š", "ʒ": "ž", "ç": "ch", "x": "ch", "ŋ": "ng", "ɾ": "r", "r": "r", "ɹ": "r",
    "ɡ": "g", "θ": "th", "ð": "dh", "w": "v", " ": " ", "-": "-",
}


def ipa_to_czech(ipa):
    """A Czech reader's spelling of the German IPA; empty if anything is not understood."""
    s = re.sub(r"\((?:en|de|fr|it|es|la)\)", "", ipa)  # language switches of the IPA writer
    s = s.replace("ˈ", "").replace("ˌ", "").replace("\u0303", "")
    out, i = [], 0
    while i < len(s):
        for seq, rep in IPA_SEQ:
            if s.startswith(seq, i):
                out.append(rep)
                i += len(seq)
                break
        else:
            ch = s[i]
            if ch in IPA_ONE:
                out.append(IPA_ONE[ch])
            elif "b" <= ch <= "z" and ch not in "cqwxy":
                out.append(ch)
            else:
                return ""
            i += 1
    return re.sub(r"\s+", " ", "".join(out)).strip()


MIN_SCORE = 0.5
MIN_SCORE_TWO = 0.3
NOUN = frozenset({"n"})
NOT_NOUN = frozenset({"v", "adj", "adv", "prep", "conj", "pron", "num", "interj"})
CZ_VERB = re.compile(r"^\w+(?:t|ti|ct|ci)$")
CZ_VERB_ONLY = re.compile(r"^\w+(?:ovat|nout|ávat|ívat|ivat|ovávat)$")


def czech_fits(groups, czech):
    """Whether the Czech word can be of the German word's part of speech,
    judged by its ending: infinitives end in -t or -ti, adjectives in -ý, -í,
    -á or -é."""
    words = czech.casefold().replace("(", " ").split()
    if not words or not groups:
        return True
    first = words[0]
    reflexive = len(words) > 1 and words[1] in ("se", "si")
    verb = bool(CZ_VERB.match(first))
    if groups == {"v"}:
        return verb
    if groups == {"n"}:
        if len(words) == 1 and (first.endswith("ý") or first.endswith("ičí")):
            return False  # an adjective
        return not (CZ_VERB_ONLY.match(first) or (verb and reflexive))
    if groups == {"adj"}:
        return first[-1] in "ýíáéů" or words[-1][-1] in "ýíáéů"
    return True


def build_de_cz(dictd, lookup, stats):
    senses = collections.defaultdict(list)  # (headword, pos group) -> [(pos, ipa, items)]
    fan_in = collections.defaultdict(set)    # English key -> German headwords listing it
    for text in dictd_entries(dictd, "deu-eng"):
        parsed = parse_deu_eng(text)
        if not parsed:
            stats["de-cz: German entry without English"] += 1
            continue
        head, ipa, pos, items = parsed
        head = field(head)
        for word, epos in items:
            fan_in[en_key(word)].add(head.casefold())
        if (not head or re.search(r"[.!?…:;]$", head) or len(head.split()) > 3
                or not re.search(r"[A-Za-zÄÖÜäöüß]", head)):
            stats["de-cz: German phrase or sentence left out"] += 1
            continue
        groups = de_pos_groups(pos)
        if not groups:
            # inflected forms come without a part of speech; German nouns
            # are capitalised, so case tells nouns from the rest
            groups = NOUN if head[:1].isupper() and " " not in head else NOT_NOUN
        senses[(head, groups)].append((pos, ipa, items))

    def czech_for(key, want, groups):
        found = {}
        for cpos, cz, labels in lookup.get(key, ()):
            if want and cpos and cpos not in want:
                continue
            if not czech_fits(groups, cz):
                continue
            found.setdefault(cz, labels)
        return found

    pairs = {}
    for (head, groups), group_senses in senses.items():
        links = collections.defaultdict(set)   # Czech word -> English keys leading there
        label_of, ambiguity, english_of = {}, {}, {}
        first = set()  # English keys that head a sense of the German word
        alone = set()  # English keys that are a sense's only translation
        for pos, ipa, items in group_senses:
            for n, (word, epos) in enumerate(items):
                key = en_key(word)
                if n == 0:
                    first.add(key)
                    if len(items) == 1:
                        alone.add(key)
                if not key:
                    continue
                want = groups
                if epos and EN_POS_GROUP.get(epos.strip()):
                    want = frozenset({EN_POS_GROUP[epos.strip()]})
                czech = czech_for(key, want, groups)
                if not czech:
                    continue
                english_of.setdefault(key, re.sub(r"\s+", " ", re.sub(r"\[[^\]]*\]", "", word)).strip())
                # how many meanings the English word has in this part of
                # speech: its own translations and those of the form it is
                # inflected from
                ambiguity[key] = max(len({c.casefold() for c in czech_for(base, want, groups)})
                                     for base in en_base_forms(key))
                for cz, labels in czech.items():
                    links[cz].add(key)
                    label_of.setdefault(cz, labels)
        if not links:
            continue
        pos, ipa = group_senses[0][0], group_senses[0][1]
        for cz, keys in links.items():
            # each English word adds 1/(its number of Czech translations): an
            # unambiguous link counts 1, a word with four meanings a quarter;
            # inflected forms of one English word count once
            by_stem = {}
            for k in keys:
                by_stem[en_stem(k)] = max(by_stem.get(en_stem(k), 0), 1 / ambiguity[k])
            score = sum(by_stem.values())
            only = min(keys)
            if len(by_stem) >= 2 and score >= MIN_SCORE_TWO:
                why = "two English words"
            elif len(by_stem) == 1 and ((score >= 1 and only in first and (len(fan_in[only]) <= 6 or only in alone)) or (
                    score >= MIN_SCORE and len(group_senses) <= 3 and all(len(fan_in[k]) <= 3 for k in keys))):
                why = "unambiguous English word"
            else:
                stats["de-cz: pair with an ambiguous English link left out"] += 1
                continue
            via = ", ".join(sorted(english_of[k] for k in keys)[:3])
            note = "; ".join(x for x in (f"přes angličtinu ({via})", de_pos_note(pos),
                                         " ".join(label_of.get(cz, ()))) if x)
            reading = "" if re.search(r"\b(jd[mns]|etw|jds|o\.ä|u\.a|z\.B)\.", head) else ipa_to_czech(ipa)
            rec = tuple(to_cp1250(field(x)) for x in (head, reading, note, cz))
            if None in rec:
                stats["de-cz: character Windows-1250 cannot hold"] += 1
                print("  left out, not Windows-1250: " + " | ".join((head, note, cz)))
                continue
            stats[f"de-cz: kept by {why}"] += 1
            pairs.setdefault((rec[0], rec[3]), rec + (why,))
    return list(pairs.values())


# ---------------------------------------------------------------- writing and checking


def write(path, records, stats, name):
    unique = sorted(set(records), key=lambda r: (r[0].casefold(), r[0], r[3].casefold(), r[3], r[2]))
    stats[f"{name}: exact duplicates dropped"] += len(records) - len(unique)
    with open(path, "wb") as f:
        for r in unique:
            f.write(('"' + '","'.join(r) + '"\r\n').encode("cp1250"))
    return len(unique)


def check(path):
    """Reads a written file back: Windows-1250, CR LF, four quoted fields,
    headword and Czech word never empty."""
    with open(path, "rb") as f:
        raw = f.read()
    assert raw.endswith(b"\r\n"), path
    lines = raw[:-2].split(b"\r\n")
    for n, line in enumerate(lines, 1):
        text = line.decode("cp1250")  # raises on a byte Windows-1250 leaves unassigned
        assert "\r" not in text and "\n" not in text, (path, n)
        m = re.fullmatch(r'"([^"]*)","([^"]*)","([^"]*)","([^"]*)"', text)
        assert m, (path, n, text)
        assert m.group(1).strip() and m.group(4).strip(), (path, n, text)
        assert m.group(1) == m.group(1).strip() and m.group(4) == m.group(4).strip(), (path, n, text)
    return len(lines)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--dictd", default="/usr/share/dictd")
    ap.add_argument("--out", default=os.path.join(root, "data", "dic"))
    ap.add_argument("--seed", type=int, default=None, help="print 30 random de-cz pairs to check by eye")
    args = ap.parse_args()

    stats = collections.Counter()
    en_records, lookup = build_en_cz(args.dictd, stats)
    de_pairs = build_de_cz(args.dictd, lookup, stats)
    de_records = [r[:4] for r in de_pairs]
    os.makedirs(args.out, exist_ok=True)
    for name, records in (("en-cz", en_records), ("de-cz", de_records)):
        path = os.path.join(args.out, f"{name}.txt")
        written = write(path, records, stats, name)
        checked = check(path)
        assert written == checked
        print(f"{path}: {checked} records, {os.path.getsize(path)} bytes")
    for what, count in sorted(stats.items()):
        print(f"  {what}: {count}")
    if args.seed is not None:
        sample = random.Random(args.seed).sample(sorted(de_pairs), 30)
        for r in sample:
            print("  " + " | ".join(r[:4]) + f"  [{r[4]}]")


if __name__ == "__main__":
    sys.exit(main())
