#include <string>

#include "migrations/Stretches.h"
#include "util/Text.h"

namespace norvan::migrations::followup {

namespace {

struct GuV49Group {
    const char* rimNr;
    const char* kennz;
    const char* bezeichnung;
};

// The groups of the SKR 49 income statement, in the order of insertion. Section I
// comes with the SKR 49 chart's stretch.
const GuV49Group kGuVKennz49[] = {
    {"II", "A", "Ideeller Bereich"},
    {"II", "B", "Vermögensverwaltung"},
    {"II", "C", "Zweckbetriebe Sport"},
    {"II", "D", "Sonstige Zweckbetriebe"},
    {"II", "E", "Geschäftsbetriebe Sport"},
    {"II", "F", "Sonstige wirtschaftliche Geschäftsbetriebe"},
    {"III", "A", "Einnahmen"},
    {"III", "B", "Ausgaben"},
    {"IV", "A", "Zweckbetrieb Sport 1 (Ust-pflichtig) - Kontenklasse 5 Einnahmen/Erträge"},
    {"IV", "B", "Zweckbetrieb Sport 1 (Ust-pflichtig) - Kontenklasse 5 Ausgaben/Aufwendungen"},
    {"IV", "C", "Zweckbetriebe Sport 2 (Ust-frei) - Kontenklasse 5 Einnahmen/Erträge"},
    {"IV", "D", "Zweckbetriebe Sport 2 (Ust-frei) - Kontenklasse 5 Ausgaben/Aufwendungen"},
    {"V", "A", "Sonstige Zweckbetriebe 1 (Ust-pflichtig) - Kontenklasse 6 Einnahmen/Erträge"},
    {"V", "B", "Sonstige Zweckbetriebe 1 (Ust-pflichtig) - Kontenklasse 6 Ausgaben/Aufwendungen"},
    {"V", "C", "Sonstige Zweckbetriebe 2 (Ust-frei) - Kontenklasse 6 Einnahmen/Erträge"},
    {"V", "D", "Sonstige Zweckbetriebe 2 (Ust-frei) - Kontenklasse 6 Ausgaben/Aufwendungen"},
    {"VI", "A", "Geschäftsbetriebe Sport - Kontenklasse 7 Einnahmen/Erträge"},
    {"VI", "B", "Geschäftsbetriebe Sport - Kontenklasse 7 Ausgaben/Aufwendungen"},
    {"VI", "C", "Geschäftsbetriebe Nebentätigkeiten Sport - Kontenklasse 7 Einnahmen/Erträge"},
    {"VI", "D", "Geschäftsbetriebe Nebentätigkeiten Sport - Kontenklasse 7 Ausgaben/Aufwendungen"},
    {"VII", "A", "Sonstige Geschäftsbetriebe 1 - Kontenklasse 8 Einnahmen/Erträge"},
    {"VII", "B", "Sonstige Geschäftsbetriebe 1 - Kontenklasse 8 Ausgaben/Aufwendungen"},
    {"VII", "C", "Sonstige Geschäftsbetriebe 2 - Kontenklasse 8 Einnahmen/Erträge"},
    {"VII", "D", "Sonstige Geschäftsbetriebe 2 - Kontenklasse 8 Ausgaben/Aufwendungen"},
};

struct GuV49Line {
    const char* rimNr;
    const char* kennz;
    int nr;
    const char* bezeichnung;
    const char* ea;  ///< E income, A expense
    OnFailure policy = OnFailure::Ignore;
};

// The numbered lines below the groups, in the order of insertion.
const GuV49Line kGuVKennz49D[] = {
    {"II", "B", 1, "Schenkungen", "E"},
    {"II", "B", 2, "Erbschaften/Vermächtnisse", "E"},
    {"II", "B", 3, "Spenden", "E"},
    {"II", "B", 4, "Sonstige steuerneutrale Einnahmen", "E"},
    {"II", "B", 5, "Gezahlte, hingegebene Spenden", "A"},
    {"II", "B", 6, "Sonstige nicht abziehbare Ausgaben", "A"},
    {"III", "A", 3, "Miet- und Pachterträge", "E"},
    {"III", "A", 4, "Zins- und Kurserträgen", "E"},
    {"III", "A", 5, "Erträge Werbung", "E"},
    {"III", "A", 6, "Sonstige ertragsteuerfreie Einnahmen", "E"},
    {"IV", "A", 7, "Umsatzerlöse", "E"},
    {"IV", "A", 8, "Sonstige Erträge", "E"},
    {"V", "A", 9, "Umsatzerlöse", "E"},
    {"V", "A", 10, "Bestandsveränderung", "E"},
    {"V", "A", 11, "Andere aktivierte Eigenleistungen", "E"},
    {"V", "A", 12, "Sonstige betriebliche Erträge", "E"},
    {"V", "A", 13, "Einnahmen aus Umsatzerlösen", "E"},
    {"VI", "A", 14, "Umsatzerlöse", "E"},
    {"VII", "A", 15, "Umsatzerlöse", "E"},
    {"VII", "A", 16, "Bestandsveränderung", "E"},
    {"VII", "A", 17, "Andere aktivierte Eigenleistungen", "E"},
    {"VII", "A", 18, "Sonstige betriebliche Erträge", "E"},
    {"VII", "A", 19, "Sonstige Zinsen und ähnliche Einnahmen", "E"},
    // II B once more: the key (Nr, RimNr, Kennz) of these two is taken by the first
    // two lines above, so the server rejects both inserts, on every load. Their
    // failure is expected and holds up no load.
    {"II", "B", 1, "Steuerneutrale Einnahmen", "E", OnFailure::Expected},
    {"II", "B", 2, "Nicht abziehbare Ausgaben", "A", OnFailure::Expected},
    {"III", "B", 3, "Abschreibungen", "A"},
    {"III", "B", 4, "Sonstige Ausgaben", "A"},
    {"IV", "B", 5, "Materialaufwand", "A"},
    {"IV", "B", 6, "Personalaufwand", "A"},
    {"IV", "B", 7, "Abschreibungen", "A"},
    {"IV", "B", 8, "Sonstige betriebliche Aufwendungen", "A"},
    {"V", "B", 9, "Materialaufwand", "A"},
    {"V", "B", 10, "Personalaufwand", "A"},
    {"V", "B", 11, "Abschreibungen", "A"},
    {"VI", "B", 12, "Materialaufwand", "A"},
    {"VI", "B", 13, "Personalaufwand", "A"},
    {"VI", "B", 14, "Abschreibungen", "A"},
    {"VI", "B", 15, "Sonstige betriebliche Aufwendungen", "A"},
    {"VII", "B", 16, "Materialaufwand", "A"},
    {"VII", "B", 17, "Personalaufwand", "A"},
    {"VII", "B", 18, "Abschreibungen", "A"},
    {"II", "C", 1, "Steuerneutrale Einnahmen", "E"},
    {"II", "C", 2, "Nicht abziehbare Ausgaben", "A"},
    {"IV", "C", 3, "Umsatzerlöse", "E"},
    {"IV", "C", 4, "Sonstige Erträge", "E"},
    {"V", "C", 5, "Umsatzerlöse", "E"},
    {"V", "C", 6, "Bestandsveränderung", "E"},
    {"V", "C", 7, "Andere aktivierte Eigenleistungen", "E"},
    {"V", "C", 8, "Sonstige betriebliche Erträge", "E"},
    {"V", "C", 9, "Einnahmen aus Umsatzerlösen", "E"},
    {"VI", "C", 10, "Umsatzerlöse", "E"},
    {"VII", "C", 11, "Umsatzerlöse", "E"},
    {"VII", "C", 12, "Bestandsveränderung", "E"},
    {"VII", "C", 13, "Andere aktivierte Eigenleistungen", "E"},
    {"VII", "C", 14, "Sonstige betriebliche Erträge", "E"},
    {"II", "D", 1, "Steuerneutrale Einnahmen", "E"},
    {"II", "D", 2, "Nicht abziehbare Ausgaben", "A"},
    {"IV", "D", 1, "Materialaufwand", "A"},
    {"IV", "D", 2, "Personalaufwand", "A"},
    {"IV", "D", 3, "Abschreibungen", "A"},
    {"IV", "D", 4, "Sonstige betriebliche Aufwendungen", "A"},
    {"V", "D", 5, "Materialaufwand", "A"},
    {"V", "D", 6, "Personalaufwand", "A"},
    {"V", "D", 7, "Abschreibungen", "A"},
    {"VI", "D", 8, "Sonstige betriebliche Aufwendungen", "A"},
    {"VII", "D", 9, "Materialaufwand", "A"},
    {"VII", "D", 10, "Personalaufwand", "A"},
    {"VII", "D", 11, "Abschreibungen", "A"},
    {"II", "E", 1, "Steuerneutrale Einnahmen", "E"},
    {"II", "E", 2, "Nicht abziehbare Ausgaben", "A"},
};

// A group still named in an older wording, renamed on every pass ("WHERE Bezeichnung= "
// with its blank, as the statement has always been sent).
void renameGroup(Stage& s, const char* newName, const char* oldName) {
    s.lines({"UPDATE GuVKennz49 SET Bezeichnung=", util::sqlLiteral(newName),
             " WHERE Bezeichnung= " + util::sqlLiteral(oldName)},
            OnFailure::Warning);
}

}  // namespace

// Income-statement keys for the SKR 49 chart: the groups and their lines, created
// and loaded with the fixed keys whenever a marker group is missing.
// One SQL line per source line, as the statements are sent.
// clang-format off
void incomeKeysSkr49(Stage& s) {
    // 1: sections and groups.
    s.whenCreated("GuVKennz49", {"CREATE TABLE dbo.GuVKennz49 (",
                                 "RimNr varchar (4) NOT NULL,",
                                 "Kennz Varchar (1) NOT NULL,",
                                 "Bezeichnung varchar (120) NOT NULL)"}, [&] {
        s.key("PK_GuVKennz49",
              {"ALTER TABLE [dbo].[GuVKennz49]  ADD",
               "CONSTRAINT [PK_GuVKennz49] PRIMARY KEY CLUSTERED",
               "([RimNr],[Kennz]) ON [PRIMARY]"},
              OnFailure::Warning);
    });

    // 5, ahead of the load: the numbered lines, which go with their group. Created
    // before the load, so that groups and lines are loaded in one transaction: a load
    // that stopped between them would leave both marker groups in and the lines
    // missing for good.
    s.whenCreated("GuVKennz49D", {"CREATE TABLE dbo.GuVKennz49D (",
                                  "RimNr varchar (4) NOT NULL,",
                                  "Kennz Varchar (1) NOT NULL,",
                                  "Nr int NOT NULL,",
                                  "Bezeichnung varchar (120) NOT NULL,",
                                  "EA char (1) NULL)"}, [&] {
        s.key("PK_GuVKennz49D",
              {"ALTER TABLE [dbo].[GuVKennz49D]  ADD",
               "CONSTRAINT [PK_GuVKennz49D] PRIMARY KEY CLUSTERED",
               "([Nr], [RimNr], [Kennz]) ON [PRIMARY]"},
              OnFailure::Warning);
        s.key("FK_GuVKennz49D_GuVKennz49",
              {"ALTER TABLE [dbo].[GuVKennz49D]  WITH CHECK ADD  CONSTRAINT "
               "[FK_GuVKennz49D_GuVKennz49] FOREIGN KEY([RimNr],[Kennz])",
               "REFERENCES [dbo].[GuVKennz49] ([RimNr],[Kennz]) ON UPDATE CASCADE ON DELETE "
               "CASCADE"},
              OnFailure::Warning);
    });

    // 2, 3 and 6: the fixed keys, loaded afresh (the club's own groups and lines go
    // too) whenever either marker group is missing. Wipe and load in one transaction:
    // a load that fails half-way leaves the keys as they were, so the next pass finds
    // a marker missing again and repeats it. The first failure that counts stops the
    // load; its dialog comes after the rollback. The load waits while the lines' table
    // lacks its keys: lines loaded without the primary key would keep the two repeated
    // ones, and the key could never be added after them.
    s.whenAnyMissing("GuVKennz49 keys",
                     {"SELECT * FROM GuVKennz49 WHERE Bezeichnung='Sonstige Zweckbetriebe'",
                      "SELECT * FROM GuVKennz49 WHERE Bezeichnung='Ideeller Bereich'"},
                     GateForm::OneTransaction, [&] {
        if (!s.after("GuVKennz49D")) return;
        s.lines({"DELETE FROM  dbo.GuVKennz49"}, OnFailure::Warning);
        // The lines the cascade left (a table without its foreign key). Where the table
        // is missing there is nothing to delete, and no dialog to show for it.
        if (s.exists("GuVKennz49D"))
            s.lines({"DELETE FROM  dbo.GuVKennz49", "DELETE FROM  dbo.GuVKennz49D"}, OnFailure::Warning);
        for (const GuV49Group& group : kGuVKennz49) {
            s.lines({std::string("INSERT INTO GuVKennz49 (RimNr, Kennz, Bezeichnung)"),
                     std::string("VALUES ('") + group.rimNr + "','" + group.kennz + "','" +
                         group.bezeichnung + "')"},
                    OnFailure::Ignore);
        }
        for (const GuV49Line& line : kGuVKennz49D) {
            s.lines({std::string("INSERT INTO GuVKennz49D (RimNr, Kennz, Nr, Bezeichnung, EA)"),
                     std::string("VALUES ('") + line.rimNr + "','" + line.kennz + "'," +
                         std::to_string(line.nr) + ",'" + line.bezeichnung + "','" + line.ea +
                         "')"},
                    line.policy);
        }
    });

    // 4: on every pass, two groups of section IV still named after account class 6
    // take the names of class 5. Section V's groups, of class 6 indeed, are not touched.
    renameGroup(s, "Zweckbetriebe Sport 2 (Ust-frei) - Kontenklasse 5 Einnahmen/Erträge",
                "Zweckbetriebe Sport 2 (Ust-frei) - Kontenklasse 6 Einnahmen/Erträge");
    renameGroup(s, "Zweckbetriebe Sport 2 (Ust-frei) - Kontenklasse 5 Ausgaben/Aufwendungen",
                "Zweckbetriebe Sport 2 (Ust-frei) - Kontenklasse 6 Ausgaben/Aufwendungen");
}
// clang-format on

}  // namespace norvan::migrations::followup
