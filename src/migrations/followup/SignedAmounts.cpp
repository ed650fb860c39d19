#include "migrations/Stretches.h"

namespace norvan::migrations::followup {

// Signed booking amounts, dispatch kinds, statement assignments and sports clean-ups.
// One SQL line per source line, as the statements are sent.
// clang-format off
void signedAmounts(Stage& s) {
    // 1: the credit-note flag of both journals, and with Betrag new the journal's signed
    // amount: the debit, else the credit, negated for a credit note. One transaction:
    // a failed update takes the column with it, and the next run derives them all again.
    s.addFields({
        {"F5bew4sg", "BetragDerGutschrift", "char", "(1)", "Null"},
        {"F5bw4sga", "BetragDerGutschrift", "char", "(1)", "Null"},
    });
    s.whenAdded({"F5bew4sg", "Betrag", "numeric", "(18, 8)", "Null"}, GateForm::OneTransaction, [&] {
        s.lines({"UPDATE F5bew4sg SET Betrag=Soll"}, OnFailure::Warning);
        s.lines({"UPDATE F5bew4sg SET Betrag=Haben WHERE ISNULL(Betrag,0)=0"}, OnFailure::Warning);
        s.lines({"UPDATE F5bew4sg SET Betrag=(-1)*Betrag WHERE BetragDerGutschrift='J'"}, OnFailure::Warning);
    });

    // 2: the same for the archived journal.
    s.whenAdded({"F5bw4sga", "Betrag", "numeric", "(18, 8)", "Null"}, GateForm::OneTransaction, [&] {
        s.lines({"UPDATE F5bw4sga SET Betrag=Soll"}, OnFailure::Warning);
        s.lines({"UPDATE F5bw4sga SET Betrag=Haben WHERE ISNULL(Betrag,0)=0"}, OnFailure::Warning);
        s.lines({"UPDATE F5bw4sga SET Betrag=(-1)*Betrag WHERE BetragDerGutschrift='J'"}, OnFailure::Warning);
    });

    // 3 and 4: a different salutation, an address supplement, the dispatch kind; the
    // street 50 wide.
    s.addFields({
        {"Adresse", "AbwAnrAnsch", "varchar", "(40)", "Null"},
        {"Adresse", "Adresszusatz", "varchar", "(50)", "Null"},
        {"Adresse", "Versandart", "varchar", "(60)", "Null"},
    });
    s.AlterStringField("Adresse", "Strasse", "Varchar", "(50)", "Null", "50");

    // 5: the kinds of dispatch (the comma after the only column stands in the CREATE).
    s.whenCreated("Versandart", {"CREATE TABLE dbo.Versandart (",
                                 "[Kennung] [varchar](80) NOT NULL,",
                                 ") ON [PRIMARY]"}, [&] {
        s.key("PK_Versandart",
              {"ALTER TABLE [dbo].[Versandart]  ADD CONSTRAINT [PK_Versandart] PRIMARY KEY CLUSTERED (",
               "[Kennung] ASC",
               ") ON [PRIMARY]"},
              OnFailure::Warning);
    });

    // 6: the due items a statement line is assigned to, deleted with their line.
    s.whenCreated("MgKontoUmsOS", {"CREATE TABLE dbo.MgKontoUmsOS (",
                                   "    [LfdNr] [int] NOT NULL,",
                                   "    [Rbs] [int] NOT NULL,",
                                   "    [AdrNr] [int] NULL,",
                                   "    [Jahr] [smallint] NULL,",
                                   "    [VertragNr] [varchar](10) NULL,",
                                   "    [Art] [smallint] NULL,",
                                   "    [Zeitraum] [smallint] NULL,",
                                   "    [Gespeichert] [varchar](1) NULL,",
                                   "    [RefDTA] [varchar](40) NULL,",
                                   "    [Soll] [numeric](19, 8) NOT NULL,",
                                   "    [Haben] [numeric](19, 8) NOT NULL,",
                                   "    [KontoNr] [int] NULL,",
                                   "    [KoSt] [int] NULL,",
                                   "    [KoTr] [int] NULL,",
                                   "    [StSchl] [numeric] (19, 2) NULL,",
                                   " CONSTRAINT [PK_MgKontoUmsOS] PRIMARY KEY CLUSTERED ",
                                   "(",
                                   "    [LfdNr] ASC,",
                                   "    [Rbs] ASC",
                                   ") ON [PRIMARY]",
                                   ") "}, [&] {
        s.key("FK_MgKontoUmsOS_MgKontoUms",
              {"ALTER TABLE [dbo].[MgKontoUmsOS] ADD CONSTRAINT [FK_MgKontoUmsOS_MgKontoUms] FOREIGN KEY([LfdNr])",
               "REFERENCES [dbo].[MgKontoUms] ([LfdNr])     ",
               "ON UPDATE CASCADE    ",
               "ON DELETE CASCADE"},
              OnFailure::Warning);
    });

    // 7: posting columns of the fixed assets.
    s.addFields({
        {"AnlageAbschr", "Erl", "char", "(1)", "NULL"},
        {"AnlageAbschr", "BenutzerErl", "varchar", "(40)", "NULL"},
        {"AnlageAbschr", "DatumErl", "datetime", "", "NULL"},
        {"AnlageGut", "AutomatischeVerbuchung", "char", "(1)", "NULL"},
        {"AnlageAbschr", "BuchJahr", "smallint", "", "NULL"},
        {"AnlageAbschr", "BuchMonat", "smallint", "", "NULL"},
        {"AnlageAbschr", "BuchInterneNr", "int", "", "NULL"},
    });

    // 8: on every pass, the sport "Novuss" while no federation has it.
    if (s.select("select KZ from Sportarten\r\n where 1=1\r\n and SPORTART='Novuss'\r\n").empty())
        s.lines({"insert into Sportarten(KZ,NUMMER,SPORTART,VerbandNr)",
                 " values('BLSV','0176','Novuss','04')"}, OnFailure::Unguarded);

    // 9: with UmsetzungSportartenHessen new, and only while the club has assigned no
    // sports, the Hesse sports and associations become copies of the Saxon ones. It
    // waits while the associations' load of the sports-keys stretches is unfinished, so
    // that the copy follows the load as it does in one pass. Re-entered, the same: each
    // deletion belongs to its copy.
    s.whenAdded({"PASSDB", "UmsetzungSportartenHessen", "char", "(1)", "Null"}, GateForm::Recorded, [&] {
        if (!s.afterAdded("EINST", "Kn5a") || !s.afterAdded("PASSDB", "DOSB4")) return;
        if (!s.select("select NUMMER from SportartenV\r\n where 1=1\r\n").empty()) return;
        s.lines({"delete from Sportarten",
                 " where 1=1",
                 " and KZ='LSB Hessen'"}, OnFailure::Unguarded);
        s.lines({"insert into Sportarten(KZ,NUMMER,SPORTART,VerbandNr)",
                 " select 'LSB Hessen',NUMMER,SPORTART,VerbandNr from Sportarten",
                 " where 1=1",
                 " and KZ='LSB Sachsen'"}, OnFailure::Unguarded);
        s.lines({"delete from fachverbaende",
                 " where 1=1",
                 " and KZ='LSB Hessen'"}, OnFailure::Unguarded);
        s.lines({"insert into fachverbaende(KZ,NUMMER,FACHVERBAN,Kn)",
                 " select 'LSB Hessen',NUMMER,FACHVERBAN,Kn from fachverbaende",
                 " where 1=1",
                 " and KZ='LSB Sachsen'"}, OnFailure::Unguarded);
        s.lines({"update PASSDB set UmsetzungSportartenHessen='J'"}, OnFailure::Unguarded);
    });

    // 10: with GuV49Update new, the income-statement lines the chart uses are copied into
    // the SKR 49 lines, where their key is still missing. It waits for the SKR 49 lines'
    // table and its groups (the lines' foreign key). Re-entered, the same: the copy skips
    // the lines already there.
    s.whenAdded({"tblVersion", "GuV49Update", "bit", "", "NULL"}, GateForm::Recorded, [&] {
        if (!s.after("GuVKennz49D") || !s.after("GuVKennz49 keys")) return;
        s.direct("UPDATE tblVersion SET GuV49Update=1", OnFailure::Unguarded);
        s.direct(std::string("INSERT INTO GuVKennz49D (RimNr, Kennz, Nr, Bezeichnung, EA)\n") +
                 " SELECT RimNr, Kennz, Nr, Bezeichnung, EA FROM GuVKennzD\n" +
                 " WHERE Ltrim(Rtrim(IsNull(RimNr,'')))+Ltrim(Rtrim(IsNull(Kennz,'')))+Ltrim(Rtrim(IsNull(Nr,''))) IN\n" +
                 " (SELECT Ltrim(Rtrim(IsNull(KennzEUR,''))) FROM f5kont WHERE Ltrim(Rtrim(IsNull(KennzEUR,'')))<>'')\n" +
                 " AND NOT EXISTS (SELECT D.* FROM GuVKennz49D AS D WHERE D.RimNr=GuVKennzD.RimNr AND D.Kennz=GuVKennzD.Kennz AND D.Nr=GuVKennzD.Nr)",
                 OnFailure::Unguarded);
    });
}
// clang-format on

}  // namespace norvan::migrations::followup
