#!/usr/bin/env python3
"""Converts the SKR 49 account plan that Debian's gnucash-common package ships
into the load script of the SKR 49 chart (data/refdata/cmdSKR49.sql). The
result is a substitute for the product's chart, not the chart itself (the
manifest marks it so; see data/refdata/SOURCES.md): it serves simulated runs.

    python3 tools/refdata/skr49_to_sql.py \
        [/usr/share/gnucash/accounts/de_DE/acctchrt_skr49.gnucash-xea] [OUTFILE]

Rules (everything else is NULL):
- every account with a four-digit code is one row, in ascending account
  number; a code that occurs twice keeps its first account;
- BUCHJAHR 2015; KONTONR the code; BEZEICHG the account's name without its
  leading code, cut to the column's 40 characters without the blanks that
  the cut leaves at its end; KTOART 'Sachkonto';
- tax from the rate the name states: an income account named with "7% USt"
  or "19% USt" books output tax: START 'MehrwertSteuer', STSCHL 7.00 or
  19.00, KENNZUSTV 86 or 81 (the lines of the VAT return for those rates);
  an expense account named with "7% VSt" or "19% VSt" books input tax:
  START 'VorSteuer', STSCHL 7.00 or 19.00, KENNZUSTV 66 (deductible input
  tax); every other account START 'ohne Steuer';
- Bank 'Wahr' for the accounts of type BANK.

Three accounts keep the names the carried chart has always given them where
the source words them differently: 1 (the product's abbreviation of the
source's long name), 9009 and 9090.
"""
import re
import sys
import xml.etree.ElementTree as ET

DEFAULT_SOURCE = "/usr/share/gnucash/accounts/de_DE/acctchrt_skr49.gnucash-xea"
NS = {"gnc": "http://www.gnucash.org/XML/gnc", "act": "http://www.gnucash.org/XML/act"}

N = [f"MOUMS{hs}{m}" for m in ("JAN", "FEB", "MÄRZ", "APRIL", "MAI", "JUNI", "JULI", "AUG", "SEP", "OKT", "NOV",
                                "DEZ") for hs in ("H", "S")]
P = ["PlanJahrSoll", "PlanJahrHaben"] + [f"Plan{sh}{m}" for m in (
    "Jan", "Feb", "Maerz", "April", "Mai", "Juni", "Juli", "Aug", "Sep", "Okt", "Nov", "Dez") for sh in ("Soll",
                                                                                                        "Haben")]
COLUMNS = (["BUCHJAHR", "KONTONR", "BEZEICHG", "ABHABEN", "ABSOLL", "JAHRUMSH", "JAHRUMSS", "BILANZGUV", "KENNZAHL",
            "KTOART", "START", "STSCHL", "KREDKONTO", "DEBITKTO"] + N +
           ["VERDICHTEN", "KENNZUSTV", "SEITENZAHL", "SPERRE", "FÄLLIGKEIT1", "SKONTO1_", "FÄLLIGKEIT2", "SKONTO2_",
            "FÄLLIGKEIT3", "HAUPTKONTO", "VORLABHAB", "VORLABSOLL", "SEITENANZLE", "VALUTA"] + P +
           ["STSCH_U", "KONTO_WGEWI", "KONTO_WVERL", "KOST_J_N", "KontoArt", "Bank", "Unterkonto", "HauptKto",
            "Bezeich2", "KdLfNr", "KennzGuV", "KennzBilanz", "KennzBWA", "HHRest", "OPS", "Spende", "KennzEU",
            "BenutzerErf", "BenutzerAend", "DatumErf", "DatumAend", "Kassenstand", "Anfangsbestand", "AktBelegNr",
            "KB", "EINAUS", "Steuersammelkonto", "KennzEUR", "KoSt", "DatevAuto"])
assert len(COLUMNS) == 108

SHIPPED_NAMES = {1: "Anspr. Einzahlung Stiftungs/Stammkapital", 9009: "Saldovorträge Kreditoren",
                 9090: "Summenvortrag"}

RATE = re.compile(r"(?<!\d)(7|19) ?% ?(USt|VSt)\b")


def quote(text):
    return "'" + text.replace("'", "''") + "'"


def accounts(source):
    root = ET.parse(source).getroot()
    seen = {}
    for a in root.findall("gnc:account", NS):
        code = a.findtext("act:code", default="", namespaces=NS)
        if not re.fullmatch(r"\d{4}", code) or int(code) in seen:
            continue
        name = a.findtext("act:name", default="", namespaces=NS)
        if name.startswith(code + " "):
            name = name[len(code) + 1:]
        seen[int(code)] = (name.strip(), a.findtext("act:type", default="", namespaces=NS))
    return sorted(seen.items())


def statement(number, name, kind):
    v = {c: "null" for c in COLUMNS}
    v["BUCHJAHR"] = "2015"
    v["KONTONR"] = str(number)
    v["BEZEICHG"] = quote(SHIPPED_NAMES.get(number, name)[:40].rstrip())
    v["KTOART"] = quote("Sachkonto")
    v["START"] = quote("ohne Steuer")
    m = RATE.search(name)
    if m and ((kind == "INCOME" and m.group(2) == "USt") or (kind == "EXPENSE" and m.group(2) == "VSt")):
        rate = m.group(1)
        v["STSCHL"] = rate + ".00"
        if m.group(2) == "USt":
            v["START"] = quote("MehrwertSteuer")
            v["KENNZUSTV"] = "86" if rate == "7" else "81"
        else:
            v["START"] = quote("VorSteuer")
            v["KENNZUSTV"] = "66"
    if kind == "BANK":
        v["Bank"] = quote("Wahr")
    return "Insert Into F5SKR49 Select " + ", ".join(f"{c}={v[c]}" for c in COLUMNS)


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_SOURCE
    out = sys.argv[2] if len(sys.argv) > 2 else "data/refdata/cmdSKR49.sql"
    rows = [statement(n, name, kind) for n, (name, kind) in accounts(source)]
    with open(out, "w", encoding="utf-8", newline="") as f:
        f.write("\r\n".join(rows))
    print(f"{len(rows)} accounts")


if __name__ == "__main__":
    main()
