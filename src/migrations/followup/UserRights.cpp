#include <string>

#include "migrations/Stretches.h"

namespace norvan::migrations::followup {

namespace {

/// The users whose names do not fit tblRechte.BENUTZER (varchar(12)): the inserts
/// leave them out, since one of them would fail the insert for every user.
const std::string kUsersLeftOut =
    "SELECT BENUTZER FROM PASS WHERE BENUTZER IS NULL OR LEN(BENUTZER)>12 ORDER BY BENUTZER";

}  // namespace

// User rights table: every user there when the table is created gets all
// rights; the table's index, two columns elsewhere, and the wording of right 8.
// One SQL line per source line, as the statements are sent.
// clang-format off
void userRights(Stage& s) {
    // 1: the rights, one row per user and right, in the order right by right (RB 11
    // stands twice, for two rights). A user whose name is longer than BENUTZER is
    // told and left out, never cut; the gate then stays unfinished, and each run
    // re-entering it inserts only the (user, right) pairs still missing, so a
    // shortened name gets its rights. Once finished, users added later get none.
    s.whenCreated("tblRechte", {"CREATE TABLE tblRechte (",
                                "[ID] [int] IDENTITY (1, 1) NOT NULL,",
                                "[BENUTZER] [varchar] (12) NOT NULL,",
                                "[RB] [int] NOT NULL,",
                                "[Bezeichnung] [varchar] (100) NOT NULL,",
                                "[Kurzname] [varchar] (50) NOT NULL,",
                                "[Ind] [char] (1) NOT NULL,",
                                "CONSTRAINT [PK_tblRechte] PRIMARY KEY CLUSTERED",
                                "([ID] ASC) ON [PRIMARY]) ON [PRIMARY]"}, [&] {
        s.pRechtEinfuegen(1, "Vereinsdaten anlegen, bearbeiten", "Vereinsdaten");
        s.pRechtEinfuegen(2, "Adressen anlegen, bearbeiten", "Adressen");
        s.pRechtEinfuegen(3, "Beiträge anlegen, bearbeiten", "Beitrage");
        s.pRechtEinfuegen(4, "Sollstellungen durchführen", "Sollstellung");
        s.pRechtEinfuegen(5, "Sollstellungen löschen", "SollstellungLoschen");
        s.pRechtEinfuegen(6, "SEPA einrichten", "SEPA");
        s.pRechtEinfuegen(7, "Beitragseinzug erstellen", "BeitragseinzugErstellen");
        s.pRechtEinfuegen(8, "Beitragsrechnungen schreiben", "BeitragrechnungenSchreiben");
        s.pRechtEinfuegen(9, "Bezahlte Beiträge ausgleichen", "BezahlteBeitrageAusgleichen");
        s.pRechtEinfuegen(10, "Rücklastschriften buchen", "RucklastschriftenBuchen");
        s.pRechtEinfuegen(11, "offene Beitragszahlungen anmahnen", "OffeneBeitragszahlungenAnmahnen");
        s.pRechtEinfuegen(11, "Bankgeschäfte durchführen", "BankgeschafteDurchfuhren");
        s.pRechtEinfuegen(12, "Statistische Auswertungen (Mitglieder)", "StatistischeAuswertungen");
        s.pRechtEinfuegen(13, "Korrespondenz", "Korrespondenz");
        s.pRechtEinfuegen(14, "Zuwendungsbestätigungen erstellen", "ZuwendungsbestatigungenErstellen");
        s.pRechtEinfuegen(15, "Buchhaltung", "Buchhaltung");
        s.pRechtEinfuegen(16, "Faktura", "Faktura");
        if (s.noteLeftRows(kUsersLeftOut, "No rights are given to these users: the user name is longer than "
                                          "tblRechte.BENUTZER's 12 characters (BENUTZER)"))
            s.leaveUnfinished("users whose name is longer than 12 characters have no rights yet; "
                              "a run after their names are shortened gives them theirs");
    });

    // 2: the rights by user and short name.
    s.AddIndex("tblRechte", "iBenutzer", "BENUTZER", "Kurzname");

    // 3: the depreciation kind of an asset, the side of a booking text.
    s.addFields({
        {"AnlageGut", "AfaArt", "varchar", "(255)", "NULL"},
        {"F5BuText", "SollHaben", "varchar", "(5)", "NULL"},
    });

    // 4: the wording of right 8, on every pass.
    s.lines({"UPDATE tblRechte SET Bezeichnung='Beitragsrechnungen schreiben' WHERE RB=8"}, OnFailure::Warning);
}
// clang-format on

}  // namespace norvan::migrations::followup
