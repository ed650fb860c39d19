#include "migrations/Stretches.h"

namespace norvan::migrations::followup {

namespace {

/// The kinds of asset with their useful lives, loaded once into AnlageTabelle.
constexpr std::string_view kAssetKinds = "cmdAnlageTyp";

}  // namespace

// Fixed assets, letter settings and booking protocol tables: the fixed-asset
// register with its depreciation table, the letter settings, the protocol of
// single runs, and columns of the booking journals, the chart and the users.
// One SQL line per source line, as the statements are sent.
// clang-format off
void fixedAssets(Stage& s) {
    // 1: the fixed-asset register. The one test on Anlagegut decides for all three
    // tables; each statement reports by itself and does not stop the next.
    // Re-entered, the other two tables and the keys only while missing.
    s.whenCreated("Anlagegut", {"CREATE TABLE dbo.Anlagegut (",
                                "InventarNr varchar(20) NOT NULL,",
                                "Name varchar(240) NOT NULL,",
                                "Typ varchar(240) NOT NULL,",
                                "Abschreibungsart char(1) NOT NULL,",
                                "Nutzungsdauer integer NOT NULL,",
                                "Anschaffungsdatum datetime NOT NULL,",
                                "Anschaffungskosten numeric (18,8) NOT NULL,",
                                "Nebenkosten numeric (18,8) NOT NULL,",
                                "Investitionsabzug numeric (18,8) NOT NULL,",
                                "Restwert numeric (18,8) NOT NULL,",
                                "SonderAfa numeric (18,8) NOT NULL,",
                                "Wahlrecht char(1) NULL,",
                                "WahlrechtBez varchar(240) NULL,",
                                "Runden char(1) NULL,",
                                "Vereinfachnug char(1) NULL,",
                                "Anlagekonto integer NULL,",
                                "Abschkonto integer NULL,",
                                "KoSt integer NULL,",
                                "Abteilung varchar(40) NULL,",
                                "GaeretNr varchar(40) NULL,",
                                "Sonstige text NULL)"}, [&] {
        s.key("PK_Anlagegut",
              {"ALTER TABLE [dbo].[Anlagegut]  ADD",
               "CONSTRAINT [PK_Anlagegut] PRIMARY KEY CLUSTERED",
               "([InventarNr]) ON [PRIMARY]"},
              OnFailure::Warning);
        s.key("Anlagetabelle",
              {"CREATE TABLE dbo.Anlagetabelle (",
               "Name varchar(240) NOT NULL,",
               "Nutzungsdauer integer NOT NULL,",
               "Fundstelle varchar(20) NOT NULL)"},
              OnFailure::Warning);
        s.key("PK_Anlagetabelle",
              {"ALTER TABLE [dbo].[Anlagetabelle]  ADD",
               "CONSTRAINT [PK_Anlagetabelle] PRIMARY KEY CLUSTERED",
               "([Name]) ON [PRIMARY]"},
              OnFailure::Warning);
        s.key("AnlageAbschr",
              {"CREATE TABLE dbo.AnlageAbschr (",
               "InventarNr varchar(20) NOT NULL,",
               "Jahr integer NOT NULL,",
               "LaufzeitBis integer NOT NULL,",
               "Anschaffungskosten numeric (18,8) NOT NULL,",
               "AfaBetrag numeric (18,8) NOT NULL,",
               "Buchwert numeric (18,8) NOT NULL,",
               "Kummuliert numeric (18,8) NOT NULL,",
               "Abschreibungsart char(1) NOT NULL,",
               "Gerundet char(1) NOT NULL)"},
              OnFailure::Warning);
        s.key("PK_AnlageAbschr",
              {"ALTER TABLE [dbo].[AnlageAbschr]  ADD",
               "CONSTRAINT [PK_AnlageAbschr] PRIMARY KEY CLUSTERED",
               "([InventarNr],[Jahr]) ON [PRIMARY]"},
              OnFailure::Warning);
    });

    // 2: the letter settings; no key, nothing to finish.
    s.createIfMissing("tblBriefEinst", {"CREATE TABLE [dbo].[tblBriefEinst](",
                                        " [Layout] [int] NULL,",
                                        " [Name] [varchar](250) NULL,",
                                        " [NameFontName] [varchar](50) NULL,",
                                        " [NameFontSize] [int] NULL,",
                                        " [Slogan] [varchar](250) NULL,",
                                        " [AnschriftZeile1] [varchar](250) NULL,",
                                        " [AnschriftZeile2] [varchar](250) NULL,",
                                        " [AnschriftZeile3] [varchar](250) NULL,",
                                        " [AnschriftZeile4] [varchar](250) NULL,",
                                        " [AnschriftZeile5] [varchar](250) NULL,",
                                        " [Logo] [image]  NULL,",
                                        " [Breiftext] [text] NULL,",
                                        " [AbsenderZeile] [varchar](250) NULL,",
                                        " [AbsenderZeileDrucken] [char](1) NULL,",
                                        " [FusstexteLinks] [text] NULL,",
                                        " [FusstexteRechts] [text] NULL,",
                                        " [FusstexteDrucken] [char](1) NULL,",
                                        " [BlattmarkenDrucken] [char](1) NULL",
                                        ") ON [PRIMARY]"},
                      OnFailure::Error);

    // 3: letter date and text, special depreciation, asset options, the yearly
    // rows' identity, disposals, and the end month of the booking settings, which
    // starts equal to their month (4).
    s.addFields({
        {"tblBriefEinst", "Breiftext", "text", "", "Null"},
        {"tblBriefEinst", "Datum", "DateTime", "", "Null"},
        {"AnlageAbschr", "SonderAfa", "numeric", "(18,8)", "NULL"},
        {"Anlagegut", "Optionen", "text", "", "Null"},
        {"AnlageAbschr", "ID", "int IDENTITY (1,1)", "", "NOT NULL"},
        {"Anlagegut", "Abgang", "numeric", "(18,8)", "NULL"},
    });
    s.whenAdded({"F5einst", "MONATBIS", "smallint", "", "Null"}, GateForm::OneTransaction,
                [&] { s.direct("UPDATE F5einst SET MONATBIS=MONAT", OnFailure::Unguarded); });

    // 5: the headers of the protocol of single runs, keyed in the CREATE.
    s.createIfMissing("DEEinzelProt", {"CREATE TABLE DEEinzelProt (",
                                       "[LfdNr] [int] IDENTITY(1,1) NOT NULL,",
                                       "[Benutzer] [varchar](50) NULL,",
                                       "[Datum] [datetime] NULL,",
                                       "[Mandant] [int] NULL,",
                                       " CONSTRAINT [PK_DEEinzelProt] PRIMARY KEY CLUSTERED",
                                       "([LfdNr] ASC) ON [PRIMARY]) ON [PRIMARY]"},
                      OnFailure::Warning);

    // 6: its lines (DELfdNr is the header's LfdNr; no foreign key).
    s.createIfMissing("DEEinzelProtS", {"CREATE TABLE DEEinzelProtS (",
                                        "[ID] [int] IDENTITY(1,1) NOT NULL,",
                                        "[DELfdNr] [int] NULL,",
                                        "[HKonto] [int] NULL,",
                                        "[Konto] [int] NULL,",
                                        "[InterneNr] [int] NULL,",
                                        "[LfdNr] [int] NULL,",
                                        "[AktDatum] [datetime] NULL,",
                                        "[AktZeit] [datetime] NULL,",
                                        "[BelegNr] [int] NULL,",
                                        "[Brutto] [numeric](18, 8) NULL,",
                                        "[KoSt] [varchar](10) NULL,",
                                        "[KoTr] [varchar](24) NULL,",
                                        "[BText] [varchar](240) NULL,",
                                        "CONSTRAINT [PK_DEEinzelProtS] PRIMARY KEY CLUSTERED",
                                        "(\t[ID] ASC) ON [PRIMARY]) ON [PRIMARY]"},
                      OnFailure::Warning);

    // 7: export dates, automatic export of accounts, the letter's subject (twice:
    // the second finds it added and fails silently, so it stays 200 wide), the
    // letters' identity, booking amounts, and the flag of the asset register (8).
    s.addFields({
        {"F5bw4sgA", "DATEVDatum", "datetime", "", "NULL"},
        {"F5bew4sg", "DATEVDatum", "datetime", "", "NULL"},
        {"F5Kont", "DatevAuto", "char", "(1)", "Null"},
        {"tblBriefEinst", "Betreff", "varchar", "(200)", "Null"},
    });
    // The second finds the column added by the first and fails silently. After a
    // failed first it is not sent: it would make the column 240 wide, and the next
    // run adds it 200 wide as a run without the failure does.
    if (s.justAdded()) s.AddField("tblBriefEinst", "Betreff", "varchar", "(240)", "Null");
    s.addFields({
        {"tblBriefEinst", "ID", "INT IDENTITY (1,1)", "", "Not Null"},
        {"F5Bew4s", "Betrag", "numeric", "(18,8)", "NULL"},
        {"F5Bw4sa", "Betrag", "numeric", "(18,8)", "NULL"},
    });

    // 8: with Anlage3 new, the depreciation table is wiped and loaded from the kinds
    // of asset: both or neither, so without the full set the rows in place stay and
    // the gate waits for a run that has it. Re-entered, no wipe: rows found then may be
    // users' own, or what a failed wipe or load left, and nobody can tell them apart.
    // The load alone inserts the kinds still missing: each of its INSERTs is a
    // statement of its own, and one whose name is there fails alone on the primary
    // key (a statement-level error; the batch goes on), as expected.
    s.whenAdded({"Einst", "Anlage3", "char", "(1)", "NULL"}, GateForm::Recorded, [&] {
        if (!s.reentering())
            return s.reload({"DELETE FROM AnlageTabelle"}, OnFailure::Warning, kAssetKinds, OnFailure::Warning);
        if (!s.exists("AnlageTabelle"))
            return s.leaveUnfinished("AnlageTabelle is missing: the depreciation table cannot be loaded");
        s.storedCommand(kAssetKinds, OnFailure::Expected);
    });

    // 9: the disposal date, account kind and side of booking lines, the users'
    // e-mail and administrator flag; every user there now becomes an administrator.
    s.addFields({
        {"AnlageGut", "AbgangDatum", "datetime", "", "NULL"},
        {"F5Bew4s", "Kontoart", "varchar", "(10)", "NULL"},
        {"F5Bw4sa", "Kontoart", "varchar", "(10)", "NULL"},
        {"F5Bew4s", "Soll_Haben", "varchar", "(10)", "NULL"},
        {"F5Bw4sa", "Soll_Haben", "varchar", "(10)", "NULL"},
        {"PASS", "EMail", "varchar", "(200)", "NULL"},
    });
    s.whenAdded({"PASS", "Verwalter", "char", "(1)", "NULL"}, GateForm::OneTransaction,
                [&] { s.lines({"UPDATE PASS SET Verwalter='J'"}, OnFailure::Warning); });
}
// clang-format on

}  // namespace norvan::migrations::followup
