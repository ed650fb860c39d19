#include "migrations/Stretches.h"

namespace norvan::migrations::followup {

// Follow-up stage start: sports keys, due-date function and text widths. The
// sports catalogues and the per-address sports are re-keyed once with a running
// number LfdNr; the due-date function is recreated on every pass.
// One SQL line per source line, as the statements are sent.
// clang-format off
void sportsKeys(Stage& s) {
    // 1: the association number widened, on every pass.
    s.direct("ALTER TABLE dbo.SportartenV ALTER COLUMN VerbandNr varchar(20) NULL", OnFailure::Unguarded);
    s.direct("ALTER TABLE dbo.Sportarten ALTER COLUMN VerbandNr varchar(20) NULL", OnFailure::Unguarded);
    s.direct("ALTER TABLE dbo.AdrSART ALTER COLUMN VerbandNr varchar(20) NULL", OnFailure::Unguarded);
    s.direct("ALTER TABLE dbo.INTER ALTER COLUMN VerbandNr varchar(20) NULL", OnFailure::Unguarded);

    // 2 and 3: with Kn5a new, the sports tables are re-keyed with a running number,
    // so that a catalogue can hold one KZ and NUMMER more than once. One transaction:
    // a failure rolls back the keys, columns and wipes together with the marker, and
    // the next run repeats them from the tables as they were.
    s.AddField("fachverbaende", "Kn", "char", "(1)", "NULL");
    s.whenAdded({"EINST", "Kn5a", "char", "(1)", "NULL"}, GateForm::OneTransaction, [&] {
        // The catalogues are emptied for the loads of the SKR 49 stretch, whose gates
        // wait for this one and refill them: a catalogue whose set may not run here keeps
        // its rows. The signed SEPA mandates' versions (AdrSepaVer) have nothing to do
        // with sports and are kept: a creditor must be able to produce them.
        if (s.mayRun("cmdSportarten")) s.direct("DELETE FROM dbo.Sportarten", OnFailure::Unguarded);
        if (s.mayRun("cmdFachverbaendeNeu")) s.direct("DELETE FROM dbo.fachverbaende", OnFailure::Unguarded);

        s.AddField("SportartenV", "LfdNr", "INT", "IDENTITY (1,1)", "NOT NULL");
        s.AddField("AdrSArt", "LfdNr", "INT", "IDENTITY (1,1)", "NOT NULL");

        s.direct("ALTER TABLE tmpKSBja ALTER COLUMN Fachverband varchar (20)", OnFailure::Unguarded);
        s.direct("ALTER TABLE tmpKSBja ALTER COLUMN Skz2 varchar (20)", OnFailure::Unguarded);
        s.direct("ALTER TABLE tmpKSBjaList ALTER COLUMN Skz2 varchar (20)", OnFailure::Unguarded);
        s.direct("ALTER TABLE tmpKSBjaList ALTER COLUMN Fachverband varchar (20)", OnFailure::Unguarded);

        s.DropConstraint("Sportarten", "PK_Sportarten_1");
        s.DropConstraint("Sportarten", "PK_Sportarten");
        s.DropConstraint("fachverbaende", "PK_fachverbaende");
        s.DropPrimaryKey("AdrSArt");
        s.DropPrimaryKey("SportartenV");

        s.direct("ALTER TABLE [dbo].[AdrSArt] ALTER COLUMN SArt VARCHAR (20) NOT NULL", OnFailure::Warning);
        s.direct("ALTER TABLE [dbo].[Sportarten] ALTER COLUMN NUMMER VARCHAR (20) NOT NULL", OnFailure::Warning);
        s.direct("ALTER TABLE [dbo].[Sportarten] ALTER COLUMN KZ VARCHAR (50) NOT NULL", OnFailure::Warning);
        s.direct("ALTER TABLE [dbo].[Fachverbaende] ALTER COLUMN KZ VARCHAR (50) NOT NULL", OnFailure::Warning);
        s.direct("ALTER TABLE dbo.fachverbaende ALTER COLUMN NUMMER varchar(20) NOT NULL", OnFailure::Warning);

        // LfdNr becomes an identity in both catalogues. Each drop and addition asks the
        // server whether the column is there: the column cache still shows the tables
        // as the pass began, and a table that had LfdNr already would otherwise lose it
        // here and fail the second drop. A key still holding the column goes first.
        s.dropColumnNow("Sportarten", "LfdNr", OnFailure::Ignore);
        s.dropColumnNow("fachverbaende", "LfdNr", OnFailure::Ignore);
        s.addColumnNow({"Sportarten", "LfdNr", "INT", "", "NULL"}, OnFailure::Expected);
        // Refused by a catalogue that kept its rows: the identity below numbers them.
        s.addColumnNow({"fachverbaende", "LfdNr", "INT", "", "NOT NULL"}, OnFailure::Expected);
        s.dropColumnNow("Sportarten", "LfdNr", OnFailure::Unguarded);
        s.addColumnNow({"Sportarten", "LfdNr", "INT", "IDENTITY (1,1)", "NOT NULL"}, OnFailure::Expected);
        s.dropColumnNow("fachverbaende", "LfdNr", OnFailure::Unguarded);
        s.addColumnNow({"fachverbaende", "LfdNr", "INT", "IDENTITY (1,1)", "NOT NULL"}, OnFailure::Expected);

        s.direct("ALTER TABLE [dbo].[fachverbaende] ADD CONSTRAINT [PK_fachverbaende] PRIMARY KEY CLUSTERED ([KZ],[NUMMER],[LfdNr]) ON [PRIMARY]", OnFailure::Warning);
        s.direct("ALTER TABLE [dbo].[Sportarten] ADD CONSTRAINT [PK_Sportarten] PRIMARY KEY CLUSTERED ([KZ],[NUMMER],[LfdNr]) ON [PRIMARY]", OnFailure::Warning);
        s.direct("ALTER TABLE [dbo].[SportartenV] ALTER COLUMN NUMMER VARCHAR (20) NOT NULL", OnFailure::Warning);
        s.direct("ALTER TABLE [dbo].[SportartenV] ADD CONSTRAINT [PK_SportartenV] PRIMARY KEY CLUSTERED ([LfdNr]) ON [PRIMARY]", OnFailure::Warning);
        s.direct("ALTER TABLE [dbo].[AdrSArt] ADD CONSTRAINT [PK_AdrSArt] PRIMARY KEY CLUSTERED ([AdrNr],[SArt],[LfdNr]) ON [PRIMARY]", OnFailure::Warning);
    });

    // 4: three regional federations, on every pass; PK_tblLSB refuses them once there.
    s.direct("INSERT INTO tblLSB (Kennung,Bezeichnung) VALUES ('Sportbund Rheinland','Sportbund Rheinland')", OnFailure::Ignore);
    s.direct("INSERT INTO tblLSB (Kennung,Bezeichnung) VALUES ('Sportbund Pfalz','Sportbund Pfalz')", OnFailure::Ignore);
    s.direct("INSERT INTO tblLSB (Kennung,Bezeichnung) VALUES ('Sportbund Rheinhessen','Sportbund Rheinhessen')", OnFailure::Ignore);

    // 5: the due-date function dropped and created again from its script on every
    // pass, so it always has the carried text. Without the script nothing is dropped.
    if (s.available("MemoFDat")) {
        s.direct("DROP FUNCTION dbo.fFalligkeitDatum", OnFailure::Ignore);
        s.memoBatch("MemoFDat", OnFailure::MessageBox);
        s.direct("GRANT EXECUTE ON dbo.fFalligkeitDatum TO Public", OnFailure::Ignore);
    }

    // 6: the purpose columns of statement lines and transfers, on every pass.
    s.direct("ALTER TABLE dbo.MgKontoUms ALTER COLUMN WZ1 varchar(140) Null", OnFailure::Unguarded);
    s.direct("ALTER TABLE dbo.tmpMgKontoUms ALTER COLUMN WZ1 varchar(140) Null", OnFailure::Unguarded);
    s.direct("ALTER TABLE dbo.MgUeberw ALTER COLUMN WZ1 varchar(70) Null", OnFailure::Unguarded);
    s.direct("ALTER TABLE dbo.MgUeberw ALTER COLUMN WZ2 varchar(70) Null", OnFailure::Unguarded);
    s.direct("ALTER TABLE dbo.MgUeberwVorl ALTER COLUMN WZ1 varchar(70) Null", OnFailure::Unguarded);
    s.direct("ALTER TABLE dbo.MgUeberwVorl ALTER COLUMN WZ2 varchar(70) Null", OnFailure::Unguarded);

    // 7: entry and exit dates of addresses indexed.
    s.AddIndex("Adresse", "IX_Eintritt", "Eintritt");
    s.AddIndex("Adresse", "IX_Austritt", "Austritt");

    // 8: the fee-kind names of receivables, on every pass. A receivable whose fee
    // kind is gone keeps its name: it is the only record of what was charged.
    s.direct("update MgSolln set ArtName=(select Bezeichnung from MgArt where MgArt.Art=mgSolln.Art) where exists (select * from MgArt where MgArt.Art=mgSolln.Art)", OnFailure::Unguarded);

    // 9: sport and federation names widened, on every pass.
    s.direct("ALTER TABLE dbo.Sportarten ALTER COLUMN SPORTART varchar(120) Null", OnFailure::Unguarded);
    s.direct("ALTER TABLE dbo.SportartenV ALTER COLUMN SPORTART varchar(120) Null", OnFailure::Unguarded);
    s.direct("ALTER TABLE dbo.fachverbaende ALTER COLUMN FACHVERBAN varchar(120) Null", OnFailure::Unguarded);
    s.direct("ALTER TABLE dbo.ADRSART ALTER COLUMN FACHVERBAN varchar(120) Null", OnFailure::Unguarded);

    // 10: with LfdNrN new, the appointments' key takes the running number LfdNr (the
    // new column only marks the rebuild). One transaction: a failed rebuild keeps the
    // old key, and the next run tries again.
    s.whenAdded({"W_vorl", "LfdNrN", "INT", "", "NULL"}, GateForm::OneTransaction, [&] {
        s.direct("Alter Table W_vorl Drop Constraint PK_W_vorl", OnFailure::MessageBox);
        s.direct(std::string("ALTER TABLE [dbo].[W_vorl] WITH NOCHECK ADD ") +
                 " CONSTRAINT [PK_W_vorl] PRIMARY KEY  CLUSTERED " +
                 "([G_DATUM],[BENUTZER],[ADRNR],[ZEIT],[LfdNr])  ON [PRIMARY] ", OnFailure::MessageBox);
    });

    // 11: the SEPA format version, 2.6 for the existing settings; widened on every pass
    // (which needs the column: a record, not a transaction that would take it away).
    // Re-entered, only settings still without a version.
    s.whenAdded({"EINST", "SEPAVersion", "varchar", "(25)", "Null"}, GateForm::Recorded, [&] {
        if (s.reentering())
            s.lines({"UPDATE EINST SET SEPAVersion='2.6' WHERE SEPAVersion IS NULL"}, OnFailure::Warning);
        else
            s.lines({"UPDATE EINST SET SEPAVersion='2.6'"}, OnFailure::Warning);
    });
    s.direct("ALTER TABLE dbo.EINST ALTER COLUMN SEPAVersion varchar(25) Null", OnFailure::Unguarded);

    // 12: booking amounts rounded up to whole cents, on every pass.
    s.direct("update f5bew4s set soll=ROUND(CEILING(Soll*100),0)/100,haben=ROUND(CEILING(Haben*100),0)/100", OnFailure::Unguarded);
    s.direct("update f5bew4sg set soll=ROUND(CEILING(Soll*100),0)/100,haben=ROUND(CEILING(Haben*100),0)/100", OnFailure::Unguarded);
}
// clang-format on

}  // namespace norvan::migrations::followup
