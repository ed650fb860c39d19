#include "migrations/Stretches.h"
#include "migrations/base/Templates.h"

namespace norvan::migrations::followup {

namespace {

/// A row when the catalogue's primary key holds an identity LfdNr: the keyed form the
/// loads rely on (the four-value rows of the sports and of the three federations
/// leave LfdNr to the identity).
std::string keyedByIdentity(const std::string& table) {
    return "SELECT * FROM sys.indexes AS i INNER JOIN sys.index_columns AS ic ON i.object_id = "
           "ic.object_id AND i.index_id = ic.index_id INNER JOIN sys.columns AS c ON c.object_id "
           "= ic.object_id AND c.column_id = ic.column_id WHERE i.object_id = OBJECT_ID('dbo." +
           table + "') AND i.is_primary_key = 1 AND c.name = 'LfdNr' AND c.is_identity = 1";
}

}  // namespace

// SKR 49 chart tables and the loads of sports and bank reference data. Each load
// runs once, in the pass that adds its marker column, as a gate that a later run
// finishes: a load whose set may not run here (an incomplete or substitute set on
// a real server) sends nothing of its sequence, neither the wipe nor the column
// moves around it, and waits for a run that has the set. The sports catalogues'
// gates also wait (afterAdded) while the re-keying of the first stretch (EINST.Kn5a),
// which empties them for these loads, is unfinished or its marker missing.
// One SQL line per source line, as the statements are sent.
// clang-format off
void skr49Chart(Stage& s) {
    // 1 and 2: the SKR 49 chart and its tax keys, in the template layouts.
    base::chartTemplate(s, "F5SKR49");
    base::taxKeyTemplate(s, "F5DatSKR49");

    // 3: the DSA sports.
    s.whenCreated("VerbSportArt", {"CREATE TABLE dbo.VerbSportArt (",
                                   "[Nummer] [varchar](3) NOT NULL,",
                                   "[Sportart] [varchar](120) NULL,",
                                   "[Kennung] [varchar](50) NULL,",
                                   ") ON [PRIMARY]"}, [&] {
        s.key("PK_VerbSportArt",
              {"ALTER TABLE [dbo].[VerbSportArt]  ADD CONSTRAINT [PK_VerbSportArt] PRIMARY KEY CLUSTERED (",
               "[Nummer] ASC",
               ")WITH (IGNORE_DUP_KEY = OFF) ON [PRIMARY]"},
              OnFailure::Warning);
    });

    // 4: with DSA new, the DSA sports and federations are replaced by the carried lists.
    // Re-entered, the same: each wipe belongs to its load and empties only list rows.
    s.AddField("VerbSportArt", "LfdNr", "int", "", "NULL");
    s.whenAdded({"PASSDB", "DSA", "bit", "", "NULL"}, GateForm::Recorded, [&] {
        s.reload({"DELETE FROM VerbSportArt"}, OnFailure::Warning, "cmdVerbSportArt", OnFailure::Warning);
        s.reload({"DELETE FROM DSAFachverband"}, OnFailure::Warning, "cmdDSAFachverband", OnFailure::Warning);
    });

    // 5: on every pass, the DSA sport numbers grow by a leading "0" up to four characters.
    s.DropConstraint("VerbSportArt", "PK_VerbSportArt");
    s.direct("ALTER TABLE VerbSportArt ALTER COLUMN NUMMER varchar (20) NOT NULL", OnFailure::Unguarded);
    s.lines({"update VerbSportArt set Nummer='0'+Nummer",
             "where 1=1",
             "and LEN(Nummer)<4"}, OnFailure::Unguarded);
    s.direct("ALTER TABLE [dbo].[VerbSportArt] ADD CONSTRAINT [PK_VerbSportArt] PRIMARY KEY CLUSTERED ([NUMMER]) ON [PRIMARY]", OnFailure::Warning);

    // 6: the account kind of a booking text; a member's DSA sport widened on every pass.
    s.AddField("F5butext", "Kontoart", "varchar", "(10)", "NULL");
    s.direct("ALTER TABLE Adresse ALTER COLUMN DSASportArt varchar(4) NULL", OnFailure::Unguarded);

    // 7: section I of the SKR 49 groups while it is missing; both groups or neither.
    // The group table comes from the stretch before, whose creation reports under a
    // warning: without it there is nothing to add to.
    if (s.exists("GuVKennz49")) {
        s.whenMissing("GuVKennz49 section I", "SELECT * FROM GuVKennz49 WHERE RimNr='I' and Kennz='A'",
                      GateForm::OneTransaction, [&] {
            s.lines({"INSERT INTO GuVKennz49 (RimNr, Kennz, Bezeichnung)", "VALUES ('I','A','Einnahmen')"}, OnFailure::Warning);
            s.lines({"INSERT INTO GuVKennz49 (RimNr, Kennz, Bezeichnung)", "VALUES ('I','B','Ausgaben')"}, OnFailure::Warning);
        });
    }

    // 8: with GuVSKR49 new, the SKR 49 chart and its tax keys are replaced by the
    // carried ones. Re-entered, the chart while it is not loaded, the tax keys only while
    // the table is empty (a load that inserted some of the ten is not repeated).
    s.addFields({
        {"F5SKR49", "KoSt", "int", "", "NULL"},
        {"F5SKR49", "DatevAuto", "char", "(1)", "NULL"},
    });
    s.whenAdded({"EINST", "GuVSKR49", "bit", "", "NULL"}, GateForm::Recorded, [&] {
        s.reload({"DELETE FROM F5SKR49"}, OnFailure::Warning, "cmdSKR49", OnFailure::Warning);
        if (s.needsRow("SELECT * FROM F5DATSKR49"))
            s.reload({"DELETE FROM F5DATSKR49"}, OnFailure::Warning, "cmdF5DATSKR49", OnFailure::Warning);
    });

    // 9: with DOSB2 new, the associations of three federations. Their rows give four
    // values and leave LfdNr to the identity, so the plain LfdNr of a five-value load is
    // not added here. Each drop and addition asks the server whether the column is there;
    // a key holding it is dropped with it. A failed wipe or load stops before the column
    // moves. Re-entered, or with DOSB4 there already (a run whose addition of DOSB2
    // failed), there is nothing left: the list of twenty federations below, loaded
    // whole, holds these three.
    s.AddField("PASSDB", "DOSB1", "bit", "", "NULL");
    s.whenAdded({"PASSDB", "DOSB2", "bit", "", "NULL"}, GateForm::Recorded, [&] {
        if (s.reentering() || s.hasColumnNow("PASSDB", "DOSB4")) return;
        if (!s.afterAdded("EINST", "Kn5a") || !s.available("cmdfachverbaende")) return;
        if (!s.lines({"DELETE FROM fachverbaende where KZ in ('BLSV','LSB Thüringen','LSB NRW')"}, OnFailure::Warning)) return;
        s.dropColumnNow("fachverbaende", "LfdNr", OnFailure::Unguarded);
        if (!s.storedCommand("cmdfachverbaende", OnFailure::Warning)) return;
        s.addColumnNow({"fachverbaende", "LfdNr", "INT", "IDENTITY (1,1)", "NOT NULL"}, OnFailure::Expected);
        s.direct("ALTER TABLE [dbo].[fachverbaende] ADD CONSTRAINT [PK_fachverbaende] PRIMARY KEY CLUSTERED ([KZ],[NUMMER],[LfdNr]) ON [PRIMARY]", OnFailure::Warning);
    });

    // 10: the sports catalogue keyed by an identity LfdNr whenever it is not (a run
    // that stopped inside an earlier re-keying): the sports' rows leave LfdNr to it.
    // The rows stay; the running numbers are given anew.
    s.whenMissing("Sportarten.LfdNr", keyedByIdentity("Sportarten"), GateForm::OneTransaction, [&] {
        if (!s.afterAdded("EINST", "Kn5a")) return;
        s.DropPrimaryKey("Sportarten");
        s.dropColumnNow("Sportarten", "LfdNr", OnFailure::Unguarded);
        s.addColumnNow({"Sportarten", "LfdNr", "INT", "IDENTITY (1,1)", "NOT NULL"}, OnFailure::Warning);
        s.direct("ALTER TABLE [dbo].[Sportarten] ADD CONSTRAINT [PK_Sportarten] PRIMARY KEY CLUSTERED ([KZ],[NUMMER],[LfdNr]) ON [PRIMARY]", OnFailure::Warning);
    });

    // With DOSB3 new, the sports of three federations. A failed wipe sends no load.
    s.AddField("Einst", "GuV49", "bit", "", "NULL");
    s.whenAdded({"PASSDB", "DOSB3", "bit", "", "NULL"}, GateForm::Recorded, [&] {
        if (s.afterAdded("EINST", "Kn5a") && s.available("cmdSportarten") &&
            s.lines({"DELETE FROM Sportarten where KZ in ('BLSV','LSB Thüringen','LSB NRW')"}, OnFailure::Warning))
            s.storedCommand("cmdSportarten", OnFailure::Warning);
    });

    // 11.9: the bank codes, wiped and loaded whole, in the pass that adds DOSB4 (tested
    // before it is added) and on any pass that finds D_blz empty: the SEPA transfer
    // stretch empties it when it adds the row identity. A gate of its own, so that the
    // load does not hang on the federations' column moves; the wipe only together with
    // the three loads, and unfinished until they all succeeded.
    s.whenMissing("D_blz bank codes",
                  "SELECT * FROM Information_Schema.Columns WHERE Table_Name='PASSDB' AND Column_Name='DOSB4' AND EXISTS (SELECT * FROM D_blz)",
                  GateForm::Recorded, [&] {
        if (!s.available("cmdD_blz1") || !s.available("cmdD_blz2") || !s.available("cmdD_blz3")) return;
        if (!s.lines({"DELETE FROM D_blz"}, OnFailure::Warning)) return;
        s.storedCommand("cmdD_blz1", OnFailure::Warning);
        s.storedCommand("cmdD_blz2", OnFailure::Warning);
        s.storedCommand("cmdD_blz3", OnFailure::Warning);
    });

    // 11.1 to 11.8: the associations of twenty federations replace the catalogue. Their
    // rows carry five values, LfdNr among them: LfdNr is a plain column for the load and
    // an identity again after it, numbering the rows from 1. Each drop and addition asks
    // the server whether the column is there; the key, whatever its name, goes first. A
    // failed wipe or load stops before the column moves and leaves the gate for the next
    // run, which starts again from the wipe.
    const auto federations = [&] {
        if (!s.afterAdded("EINST", "Kn5a") || !s.available("cmdFachverbaendeNeu")) return;
        if (!s.lines({"DELETE FROM fachverbaende"}, OnFailure::Warning)) return;
        s.DropPrimaryKey("fachverbaende");
        s.dropColumnNow("fachverbaende", "LfdNr", OnFailure::Unguarded);
        s.addColumnNow({"fachverbaende", "LfdNr", "INT", "", "NOT NULL"}, OnFailure::Expected);
        if (!s.storedCommand("cmdFachverbaendeNeu", OnFailure::Warning)) return;
        s.dropColumnNow("fachverbaende", "LfdNr", OnFailure::Unguarded);
        s.addColumnNow({"fachverbaende", "LfdNr", "INT", "IDENTITY (1,1)", "NOT NULL"}, OnFailure::Expected);
        s.direct("ALTER TABLE [dbo].[fachverbaende] ADD CONSTRAINT [PK_fachverbaende] PRIMARY KEY CLUSTERED ([KZ],[NUMMER],[LfdNr]) ON [PRIMARY]", OnFailure::Warning);
    };
    s.whenAdded({"PASSDB", "DOSB4", "bit", "", "NULL"}, GateForm::Recorded, federations);

    // The same load on any later pass that finds the catalogue empty or not keyed by an
    // identity LfdNr (a run that stopped inside the moves of an earlier updater). While
    // the DOSB4 gate is unfinished this one waits for it, and then loads only when
    // that did not.
    s.whenMissing("fachverbaende.LfdNr",
                  keyedByIdentity("fachverbaende") + " AND EXISTS (SELECT * FROM fachverbaende)",
                  GateForm::Recorded, [&] {
        if (!s.after("PASSDB.DOSB4")) return;
        if (s.needsRow(keyedByIdentity("fachverbaende") + " AND EXISTS (SELECT * FROM fachverbaende)"))
            federations();
    });
}
// clang-format on

}  // namespace norvan::migrations::followup
