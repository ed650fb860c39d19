#!/usr/bin/env python3
"""Writes the reference data scripts whose rows this program carries as the
product gives them in full (or, where only telling rows are known, only
those rows) into data/refdata: the chart-of-accounts and tax-key templates,
the SKR 49 tax keys, the help topics, the empty bank-code memo, the first
statements of the sports lists, the due-date function and the depreciation
table.

    python3 tools/refdata/write_sets.py [OUTDIR]      (default: data/refdata)

Every file is UTF-8 with CR LF between lines and no line end after the last.
"""
import os
import sys

CRLF = "\r\n"


def write(outdir, name, lines):
    with open(os.path.join(outdir, name + ".sql"), "w", encoding="utf-8", newline="") as f:
        f.write(CRLF.join(lines))


# Chart-of-accounts template layout: (column, type) in table order.
N198 = "[numeric] (19, 8)"
N188 = "[numeric] (18, 8)"
CHART_COLUMNS = (
    [("BUCHJAHR", "[smallint] NOT NULL"), ("KONTONR", "[int] NOT NULL"), ("BEZEICHG", "[varchar] (40) NULL")]
    + [(c, N198 + " NULL") for c in ("ABHABEN", "ABSOLL", "JAHRUMSH", "JAHRUMSS")]
    + [("BILANZGUV", "[varchar] (8) NULL"), ("KENNZAHL", "[varchar] (10) NULL"), ("KTOART", "[varchar] (40) NULL"),
       ("START", "[varchar] (20) NULL"), ("STSCHL", "[smallint] NULL"), ("KREDKONTO", "[int] NULL"),
       ("DEBITKTO", "[int] NULL")]
    + [(f"MOUMS{hs}{m}", N198 + " NULL")
       for m in ("JAN", "FEB", "MÄRZ", "APRIL", "MAI", "JUNI", "JULI", "AUG", "SEP", "OKT", "NOV", "DEZ")
       for hs in ("H", "S")]
    + [("VERDICHTEN", "[varchar] (6) NULL"), ("KENNZUSTV", "[smallint] NULL"), ("SEITENZAHL", "[smallint] NULL"),
       ("SPERRE", "[varchar] (6) NULL"), ("FÄLLIGKEIT1", "[smallint] NULL"), ("SKONTO1_", N198 + " NULL"),
       ("FÄLLIGKEIT2", "[smallint] NULL"), ("SKONTO2_", N198 + " NULL"), ("FÄLLIGKEIT3", "[smallint] NULL")]
    + [(c, N198 + " NULL") for c in ("HAUPTKONTO", "VORLABHAB", "VORLABSOLL", "SEITENANZLE")]
    + [("VALUTA", "[varchar] (3) NULL")]
    + [(c, N198 + " NULL") for c in ["PlanJahrSoll", "PlanJahrHaben"] + [
        f"Plan{sh}{m}" for m in ("Jan", "Feb", "Maerz", "April", "Mai", "Juni", "Juli", "Aug", "Sep", "Okt", "Nov",
                                 "Dez") for sh in ("Soll", "Haben")]]
    + [("STSCH_U", "[varchar] (1) NULL"), ("KONTO_WGEWI", N198 + " NULL"), ("KONTO_WVERL", N198 + " NULL"),
       ("KOST_J_N", "[varchar] (6) NULL"), ("KontoArt", "[varchar] (40) NULL"), ("Bank", "[varchar] (6) NULL"),
       ("Unterkonto", "[varchar] (1) NULL"), ("HauptKto", "[int] NULL"), ("Bezeich2", "[varchar] (40) NULL"),
       ("KdLfNr", "[varchar] (30) NULL"), ("KennzGuV", "[varchar] (10) NULL"), ("KennzBilanz", "[varchar] (10) NULL"),
       ("KennzBWA", "[varchar] (10) NULL"), ("HHRest", N198 + " NULL"), ("OPS", "[varchar] (1) NULL"),
       ("Spende", "[char] (10) NULL"), ("KennzEU", "[char] (10) NULL"), ("BenutzerErf", "[varchar] (20) NULL"),
       ("BenutzerAend", "[varchar] (20) NULL"), ("DatumErf", "[datetime] NULL"), ("DatumAend", "[datetime] NULL"),
       ("Kassenstand", N188 + " NULL"), ("Anfangsbestand", N188 + " NULL"), ("AktBelegNr", N188 + " NULL"),
       ("KB", "[char] (1) NULL"), ("EINAUS", "[char] (1) NULL"), ("Steuersammelkonto", "[varchar] (1) NULL"),
       ("KennzEUR", "[varchar] (7) NULL")]
)
assert len(CHART_COLUMNS) == 106, len(CHART_COLUMNS)

TAX_COLUMNS = [("STEUERSCHL", "[smallint] NOT NULL"), ("MWSTKTO", "[int] NULL"), ("VORST_KTO", "[int] NULL"),
               ("BFG_BASIS", "[smallint] NULL"), ("BFB_GGKTO", "[smallint] NULL"), ("BEG", "[varchar] (5) NULL"),
               ("Klasse", "[char] (1) NULL"), ("LfdNr", "[int] IDENTITY (1, 1) NOT NULL")]

# In alphabetical order of the table names of each script.
CHART_TEMPLATES = ["F5KontKulturverein", "F5KontKulturvereinUndSportverein", "F5KontMitBezahltenSport",
                   "F5KontMonosportverein", "F5KontSonstiger", "F5KontSportvereinMitAnlagevermogen",
                   "F5KontSportvereinOhneAnlagevermogen"]
TAX_TEMPLATES = ["F5DatKulturUndSportverein", "F5DatKulturverein", "F5DatMitBezahltenSport", "F5DatMonosportverein",
                 "F5DatSonstiger", "F5DatSportvereinMitAnlagevermogen", "F5DatSportvereinOhneAnlagevermogen"]

USUAL = ["BUCHJAHR", "KONTONR", "BEZEICHG", "BILANZGUV", "KENNZAHL", "KTOART", "START", "VERDICHTEN", "SPERRE",
         "VALUTA", "STSCH_U", "KOST_J_N", "KontoArt", "Bank", "Unterkonto", "Bezeich2", "KdLfNr", "KennzGuV",
         "KennzBilanz", "KennzBWA", "OPS", "BenutzerErf", "BenutzerAend", "Steuersammelkonto", "KennzEUR"]
WITH_TAX = USUAL[:7] + ["STSCHL"] + USUAL[7:8] + ["KENNZUSTV"] + USUAL[8:]

# The two account rows known in full. Which template(s) hold them in the
# product is not known; both stand in the first template, whose account range
# (55 to 9000) takes them. The other rows of the seven templates are not
# carried: this set is partial and the manifest says so.
CHART_ROWS = {
    "F5KontKulturverein": [
        (USUAL, "2010,920,'Kasse Hauptverein','','','','ohne Steuer','','','','','','','Wahr','','','','','','','',"
                "'','','',''"),
        (WITH_TAX, "2010,4111,'Pachteinnahmen  7 %  USt','Wahr','B1','','MehrwertSteuer',7,'',86,'','','','','',"
                   "'Falsch','','','','','','','','','','','IIIA2'"),
    ],
}


def drop_line(table, blanks=" "):
    return (f"IF EXISTS (SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME ='{table}') "
            f"DROP{blanks}TABLE {table}")


def create_table(table, columns, key):
    lines = [f"CREATE TABLE [dbo].[{table}] ("]
    lines += [f"\t[{c}] {t}," for c, t in columns]
    lines += [f"\tCONSTRAINT [PK_{table}] PRIMARY KEY CLUSTERED", "\t("]
    lines += ["\t\t" + ",\r\n\t\t".join(f"[{k}]" for k in key)]
    lines += ["\t) ON [PRIMARY]", ") ON [PRIMARY]"]
    return CRLF.join(lines).split(CRLF)


def memo1():
    lines = []
    for t in CHART_TEMPLATES:
        lines += [drop_line(t), "GO"]
        lines += create_table(t, CHART_COLUMNS, ["BUCHJAHR", "KONTONR"]) + ["GO"]
        for cols, values in CHART_ROWS.get(t, []):
            assert len(values.split(",")) >= len(cols)
            lines += [f"INSERT INTO [dbo].[{t}] ({','.join(cols)})", f"VALUES ({values})", "GO"]
    return lines


TAX_ROWS = [(7, 4298, 4905, 4), (7, 5198, 5684, 5), (7, 6098, 6374, 6), (7, 7848, 7876, 7), (7, 8148, 8381, 8),
            (19, 4299, 4906, 4), (19, 5199, 5685, 5), (19, 6099, 6375, 6), (19, 7849, 7877, 7), (19, 8149, 8382, 8)]


def memo2():
    lines = []
    for n, t in enumerate(TAX_TEMPLATES):
        if n > 0:
            # No GO of its own: travels in one batch with the next DROP.
            lines.append(f"SET IDENTITY_INSERT [dbo].[{TAX_TEMPLATES[n - 1]}] OFF")
        lines += [drop_line(t, "  " if n == 1 else " "), "GO"]
        lines += create_table(t, TAX_COLUMNS, ["STEUERSCHL", "LfdNr"]) + ["GO"]
        lines.append(f"SET IDENTITY_INSERT [dbo].[{t}] ON")
        for lfd, (st, mw, vo, kl) in enumerate(TAX_ROWS, 1):
            lines += [f"INSERT INTO [dbo].[{t}] ([STEUERSCHL],[MWSTKTO],[VORST_KTO],[Klasse],[LfdNr])",
                      f"VALUES ({st},{mw},{vo},'{kl}',{lfd})", "GO"]
    # After the last GO: never sent by the script runner.
    lines.append(f"SET IDENTITY_INSERT [dbo].[{TAX_TEMPLATES[-1]}] OFF")
    return lines


def f5datskr49():
    rows = [("7.00", 4001, 4908, 4), ("7.00", 5001, 5696, 5), ("7.00", 6001, 6476, 6), ("7.00", 7013, 7521, 7),
            ("7.00", 8141, 8931, 8), ("19.00", 4002, 4909, 4), ("19.00", 5002, 5697, 5), ("19.00", 6002, 6477, 6),
            ("19.00", 7014, 7522, 7), ("19.00", 8142, 8932, 8)]
    return [f"Insert Into F5DATSKR49 (STEUERSCHL,MWSTKTO,VORST_KTO,BFG_BASIS,BFB_GGKTO,BEG,Klasse) "
            f"values ({st}, {mw}, {vo}, null, null, null, '{kl}')" for st, mw, vo, kl in rows]


HELP_AUTHOR = "Norvan"
# RadDat is written YYYYMMDD, the one form of a date text that SQL Server reads
# alike under every SET DATEFORMAT. Written day.month.year ("20.02.2013"), a
# session reading dates month first (a us_english login) would refuse the first
# INSERT after the batch's DELETE and leave tblHelp empty.
HELP_ROWS = [("F_Adresse", "Mitgliederverwaltung", "20130220", "Mitgliederverwaltung"),
             ("F_SQL", "Auswertungsgenerator", "20130221", "Mitgliederverwaltung"),
             ("Form_Stapel", "Einnahmen und Ausgaben buchen", "20130221", "Finanzbuchhaltung"),
             ("frmAssBeit", "Assistent Beitragsmanager", "20130222", "Beitragsverwaltung"),
             ("frmAssBeit1_2", "Assistent Beitragsmanager", "20130222", "Beitragsverwaltung"),
             ("frmAssBeit1_3", "Assistent Beitragsmanager", "20130222", "Beitragsverwaltung"),
             ("frmAssBeit1A", "Assistent Beitragsmanager", "20130222", "Beitragsverwaltung"),
             ("frmAssistent", "Einrichtungsassistent", "20130222", "Mitgliederverwaltung"),
             ("frmMgArtDat", "Beitragsartenstamm", "20130222", "Beitragsverwaltung"),
             ("frmMgOP", "Lastschriften/Beitragseinzug", "20130221", "Beitragsverwaltung")]


def memo_help():
    return ["DELETE FROM tblHelp"] + [
        f"Insert Into tblHelp (PARENTID,FORM,CID,Bezeichnung,Benutzer,RadDat,Gruppe,PROGRAM,Memo) Select "
        f"PARENTID=-1, FORM='{form}', CID='', Bezeichnung='{bez}', Benutzer='{HELP_AUTHOR}', RadDat='{dat}', "
        f"Gruppe='{gruppe}', PROGRAM='FIBU',' '" for form, bez, dat, gruppe in HELP_ROWS]


# Due-date function: branches in order. Yearly kinds take month and day from
# a due date of the year; monthly branches give (m, d) below the limit and
# (m, d) otherwise, with None for the day of the month (FalligkeitTag).
YEARLY = [("jährlich", 1, 1), ("halbjährl.", 1, 1), ("halbjährl.", 2, 7), ("quartal", 1, 1), ("quartal", 2, 2),
          ("quartal", 3, 3), ("quartal", 4, 4)]
MONTHLY = [(1, None, (0, 31), None), (2, 29, (1, None), (0, 28)), (3, None, (2, None), None),
           (4, 31, (3, None), (2, 30)), (5, 29, (4, None), (3, 31)), (6, 29, (5, None), (4, 30)),
           (7, 29, (6, None), (5, 31)), (8, 29, (7, None), (6, 31)), (9, 29, (8, None), (7, 30)),
           (10, 29, (9, None), (8, 31)), (11, 29, (10, None), (9, 30)), (12, 29, (11, None), (10, 31))]


def date_expr(m, d):
    return f"DATEADD(yy, @Year - 1900, DATEADD(mm, {m}, DATEADD(dd, {d} - 1, 0)))"


def memo_fdat():
    cols = "AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,"
    branches = []
    for kind, n, zeitraum in YEARLY:
        src = f"FalligkeitDatum{n}"
        branches.append([
            f"SELECT {cols}",
            f"       CAST({zeitraum} AS INT) AS Zeitraum,",
            f"       {date_expr(f'MONTH({src}) - 1', f'DAY({src})')} AS FalligkeitDatum",
            "  FROM MgVert",
            f" WHERE Sollstellung = '{kind}' AND {src} IS NOT NULL"])
    for zeitraum, limit, below, other in MONTHLY:
        def expr(md):
            m, d = md
            return date_expr(m, "FalligkeitTag" if d is None else d)
        if limit is None:
            body = [f"       {expr(below)} AS FalligkeitDatum"]
        else:
            body = [f"       CASE WHEN IsNull(FalligkeitTag, 1) < {limit}",
                    f"            THEN {expr(below)}",
                    f"            ELSE {expr(other)}",
                    "       END AS FalligkeitDatum"]
        branches.append([f"SELECT {cols}", f"       CAST({zeitraum} AS INT) AS Zeitraum,"] + body + [
            "  FROM MgVert", " WHERE Sollstellung = 'monatlich' AND FalligkeitTag IS NOT NULL"])
    assert len(branches) == 19
    lines = ["CREATE FUNCTION [dbo].[fFalligkeitDatum] (@Year INT)", "RETURNS TABLE", "AS", "RETURN"]
    for i, b in enumerate(branches):
        if i:
            lines.append("UNION ALL")
        lines += b
    return lines


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data",
                                                                 "refdata")
    write(outdir, "Memo1", memo1())
    write(outdir, "Memo2", memo2())
    write(outdir, "cmdF5DATSKR49", f5datskr49())
    write(outdir, "memoHelp", memo_help())
    write(outdir, "MemoBLZ1", [])
    # Of the sports lists only the first statements are known in full.
    write(outdir, "MemoDSAFach", ["INSERT INTO DSAFachverband (Nr, ", "Bezeichnung) VALUES ('101','Allgemeiner ",
                                  "Deutscher Hochschulsportverband (ADH)')"])
    write(outdir, "cmdVerbSportArt",
          ["Insert Into VerbSportArt Select Nummer='001', Sportart='Aerobic, Sport-Aerobic', Kennung=null, LfdNr=null"])
    write(outdir, "cmdDSAFachverband",
          ["Insert Into DSAFachverband Select Nr='001', Bezeichnung='American Football DSAFachverband Deutschland (AFVD)'"])
    write(outdir, "cmdfachverbaende",
          ["Insert Into fachverbaende Select KZ='BLSV', NUMMER='01', FACHVERBAN='Badminton', Kn=null"])
    write(outdir, "cmdSportarten",
          ["Insert Into Sportarten Select KZ='LSB NRW', NUMMER='0001', SPORTART='Badminton', VerbandNr=null"])
    write(outdir, "cmdFachverbaendeNeu",
          ["Insert Into fachverbaende Select KZ='LSB Thüringen', NUMMER='0087', FACHVERBAN='Floorball', Kn=' ', "
           "LfdNr=3429"])
    write(outdir, "MemoSport2014",
          ["Insert Into Sportarten Select KZ='BLSV', NUMMER='0', SPORTART='Adventure Race', VerbandNr='34', LfdNr=1"])
    write(outdir, "MemoFDat", memo_fdat())
    # Depreciation table: the rows known in full, in the table's order.
    write(outdir, "cmdAnlageTyp", [
        "Insert Into AnlageTabelle Select Name='Abfüllanlagen', Nutzungsdauer=10, Fundstelle='5.22'",
        "Insert Into AnlageTabelle Select Name='Fahrzeuge', Nutzungsdauer=0, Fundstelle='4'",
        "Insert Into AnlageTabelle Select Name='Straßenfahrzeuge', Nutzungsdauer=0, Fundstelle='4.2'",
        "Insert Into AnlageTabelle Select Name='GwG bis 410,- €', Nutzungsdauer=1, Fundstelle=''"])


if __name__ == "__main__":
    main()
