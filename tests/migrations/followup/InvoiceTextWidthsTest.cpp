// The invoice-text-widths stretch on the simulated server: the invoice texts widened in
// the tenant and in every temporary database, the function udf_GetNumeric, the encoded
// passwords' switch, the user GDPdU renamed, and the failures of its statements.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Installation.h"
#include "../Tenant.h"

namespace norvan::migrations::testing {
namespace {

using Strings = std::vector<std::string>;

// Tests the invoiceTextWidths stretch, run after userRights and birthdayFunction over the base
// schema: it widens the first invoice texts in the tenant and in NorvanTMP databases, creates
// udf_GetNumeric, sets PASSDB's CODE from the users, and renames user GDPdU to GoBD in PASS and
// tblRechte. Each test builds a Tenant from a settings row plus its own rows, runs passes, and
// reads columns, widths through Information_Schema, recorded dialogs and the statements sent. The
// last test fails one statement at a time and requires that the following passes reach the dump of
// one undisturbed pass.
const std::string kMessage = "Meldung des Servers";
// Every tenant starts with settings row 1 in EINST.
const std::string kSettings = "INSERT INTO EINST (Nr) VALUES (1)\n";

// Catalogue of the base schema plus the three stretches, in this order.
Catalogue stretches() {
    return baseAnd({"userRights", "birthdayFunction", "invoiceTextWidths"});
}

// Captions of the recorded dialogs in the order they were shown.
std::vector<std::string> captions(const ::norvan::testing::RecordingUi& ui) {
    std::vector<std::string> out;
    for (const auto& d : ui.dialogs) out.push_back(d.caption);
    return out;
}

// Case-sensitive substring search, so callers must use the exact spelling that is sent.
bool sent(const Strings& statements, const std::string& part) {
    for (const std::string& s : statements)
        if (s.find(part) != std::string::npos) return true;
    return false;
}

// The widths of a table's text columns in `database`, as "Text1_1 240".
Strings widths(Tenant& t, const std::string& database, const std::string& table) {
    // Column names and maximum lengths of the table's Text% and Tekst% columns in the given
    // database, in column order, e.g. "Text1_1 240".
    const db::Rows rows = t.server.query(
        database,
        "SELECT COLUMN_NAME + ' ' + CAST(CHARACTER_MAXIMUM_LENGTH AS varchar) AS v FROM "
        "Information_Schema.Columns WHERE Table_Name='" +
            table +
            "' AND (COLUMN_NAME LIKE 'Text%' OR COLUMN_NAME LIKE 'Tekst%') ORDER BY "
            "ORDINAL_POSITION");
    Strings out;
    for (std::size_t i = 0; i < rows.size(); ++i) out.push_back(rows.text(i, "v"));
    return out;
}

Strings firstTextsAt(int width, bool withSecond) {
    Strings out;
    for (int k = 1; k <= 10; ++k) {
        out.push_back("Text1_" + std::to_string(k) + " " + std::to_string(width));
        if (withSecond) out.push_back("Text2_" + std::to_string(k) + " 60");
    }
    return out;
}

TEST(InvoiceTextWidths, FirstTextsWidenedInTheTenantAndEveryTemporaryDatabase) {
    Tenant t(kSettings, stretches());
    t.server.runScript("CREATE DATABASE NorvanTMP1");
    t.server.runScript("USE NorvanTMP1\nGO\n" + tmpSchema());
    // NorvanTMP2 has no work tables, and the pass must still finish without a dialog.
    t.server.runScript("CREATE DATABASE NorvanTMP2");  // without the work tables
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty());

    // The first text of lines 1 to 10 only; the second texts and the later lines keep
    // their width.
    const Strings rechn = widths(t, kTenantDb, "Rechn");
    for (std::size_t i = 0; i < rechn.size(); ++i) {
        SCOPED_TRACE(rechn[i]);
        // name is the text before the first space; && keeps stoi away from names that do not start
        // with Text1_, so "Text1_10" counts as widened while "Text1_11" and "Text2_3" do not.
        const std::string name = rechn[i].substr(0, rechn[i].find(' '));
        const bool widened = name.rfind("Text1_", 0) == 0 && std::stoi(name.substr(6)) <= 10;
        if (widened)
            EXPECT_EQ(rechn[i], name + " 240");
        else
            EXPECT_NE(rechn[i], name + " 240");
    }
    // Each work table in NorvanTMP1 gets its first texts at 240 while its Text2 columns stay at
    // 60.
    EXPECT_EQ(widths(t, "NorvanTMP1", "RgTmp"), Strings{"Tekst1 240"});
    EXPECT_EQ(widths(t, "NorvanTMP1", "Rechtmp"), (Strings{"Text1_1 240", "Text2_1 60"}));
    EXPECT_EQ(widths(t, "NorvanTMP1", "Rechntmp"), firstTextsAt(240, true));

    // Later passes only read the widths.
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    // A second pass still looks up the temporary databases but alters no Text1_ column.
    EXPECT_FALSE(sent(t.sentInLastPass(), "ALTER COLUMN Text1_"));
    EXPECT_TRUE(sent(t.sentInLastPass(), "LIKE 'NORVANTMP%'"));
}

TEST(InvoiceTextWidths, FirstPassAddsEverythingAndTheSecondChangesNothing) {
    Tenant t(kSettings + "INSERT INTO PASS (BENUTZER) VALUES ('ADMIN')\n", stretches());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty());
    EXPECT_EQ(t.column("SELECT AdminBenutzername AS v FROM EINST"), Strings{"SYSVER"});
    EXPECT_EQ(t.typeOf("EINST", "AdminPassVerlustAntwort"), "varchar(255)");
    EXPECT_EQ(t.typeOf("tblLOGLSEinzug", "BelegNr"), "int");
    EXPECT_EQ(t.typeOf("MgLast", "Verwendungszweck"), "varchar(250)");
    // udf_GetNumeric keeps only the digits: 'AB-12c3' gives 123, NULL gives 0, 'abc' gives an
    // empty text and '4711' stays 4711.
    const std::pair<const char*, const char*> digits[] = {
        {"'AB-12c3'", "123"}, {"NULL", "0"}, {"'abc'", ""}, {"'4711'", "4711"}};
    for (const auto& [text, value] : digits) {
        SCOPED_TRACE(text);
        EXPECT_EQ(t.column(std::string("SELECT dbo.udf_GetNumeric(") + text + ") AS v"),
                  Strings{value});
    }

    const std::string before = maskHelpReload(t.server.dump());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(difference(before, maskHelpReload(t.server.dump())), Strings{});
    // The second pass finds the function and does not create it again.
    EXPECT_FALSE(sent(t.sentInLastPass(), "CREATE FUNCTION udf_GetNumeric"));
}

TEST(InvoiceTextWidths, EncodedPasswordsSwitchFollowsTheUsers) {
    struct Case {
        const char* rows;
        const char* code;
    };
    const std::string withCode = "ALTER TABLE PASS ADD CODE char(1) NULL\nGO\n";
    // PASSDB's CODE becomes J when any user has CODE J, and stays NULL with only N users or with
    // none.
    const Case cases[] = {
        {"INSERT INTO PASS (BENUTZER, CODE) VALUES ('A', 'N')\n"
         "INSERT INTO PASS (BENUTZER, CODE) VALUES ('B', 'J')\n",
         "J"},
        {"INSERT INTO PASS (BENUTZER, CODE) VALUES ('A', 'N')\n", "NULL"},
        {"", "NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        Tenant t(kSettings + "INSERT INTO PASSDB (Nr) VALUES (1)\n" + withCode + c.rows,
                 stretches());
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_EQ(t.column("SELECT CODE AS v FROM PASSDB"), Strings{c.code});
    }
    // A PASS without CODE (its addition failed) has no encoded password.
    Tenant t(kSettings + "INSERT INTO PASSDB (Nr) VALUES (1)\n", stretches());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.column("SELECT CODE AS v FROM PASSDB"), Strings{"NULL"});
}

TEST(InvoiceTextWidths, UserGDPdUBecomesGoBDWithItsRightsUnlessGoBDExists) {
    struct Case {
        Strings users;
        Strings after;        // PASS's users
        Strings rightsUsers;  // distinct users of tblRechte
    };
    // GDPdU becomes GoBD in both tables; where GoBD already exists both names stay; without GDPdU
    // nothing changes.
    const Case cases[] = {
        {{"ADMIN", "GDPdU"}, {"ADMIN", "GoBD"}, {"ADMIN", "GoBD"}},
        {{"GDPdU", "GoBD"}, {"GDPdU", "GoBD"}, {"GDPdU", "GoBD"}},
        {{"ADMIN"}, {"ADMIN"}, {"ADMIN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.users.back());
        std::string rows = kSettings;
        for (const std::string& u : c.users)
            rows += "INSERT INTO PASS (BENUTZER) VALUES ('" + u + "')\n";
        Tenant t(rows, stretches());
        // Two passes give the same users and rights, so the renaming is neither repeated nor
        // undone.
        for (int n = 0; n < 2; ++n) {
            ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
            EXPECT_TRUE(t.ui.dialogs.empty());
            EXPECT_EQ(t.column("SELECT BENUTZER AS v FROM PASS ORDER BY BENUTZER"), c.after);
            EXPECT_EQ(t.column("SELECT DISTINCT BENUTZER AS v FROM tblRechte ORDER BY BENUTZER"),
                      c.rightsUsers);
        }
    }
}

TEST(InvoiceTextWidths, EachStatementFailsUnderItsPolicyAndTheNextPassEndsUndisturbed) {
    struct Case {
        const char* failing;  // a text of the statement that fails once
        Outcome outcome;
        const char* caption;  // of the dialog, "" for none
    };
    // Done cases with Warnung show a dialog and the pass goes on; RunEnded cases end the run
    // without a dialog; ADD TV fails silently and the pass still finishes.
    const Case cases[] = {
        {"ALTER COLUMN Text1_3", Outcome::Done, "Warnung"},
        {"LIKE 'NORVANTMP%'", Outcome::RunEnded, ""},
        {"[NorvanTMP1].dbo.Rechntmp ALTER COLUMN Text1_10", Outcome::Done, "Warnung"},
        {"update EINST set AdminBenutzername", Outcome::RunEnded, ""},
        {"UPDATE tblRechte SET BENUTZER='GoBD'", Outcome::RunEnded, ""},
        // The rights renamed first are rolled back with the user's renaming.
        {"UPDATE PASS SET Benutzer='GoBD'", Outcome::RunEnded, ""},
        {"update PASSDB set CODE", Outcome::RunEnded, ""},
        {"AND specific_name = 'udf_GetNumeric'", Outcome::RunEnded, ""},
        {"CREATE FUNCTION udf_GetNumeric", Outcome::Done, "Warnung"},
        {"ALTER TABLE dbo.PASSDB ADD TV", Outcome::Done, ""},
    };
    // The GDPdU user with CODE J makes both the renaming and the CODE update run.
    const std::string rows = kSettings +
                             "INSERT INTO PASSDB (Nr) VALUES (1)\n"
                             "ALTER TABLE PASS ADD CODE char(1) NULL\nGO\n"
                             "INSERT INTO PASS (BENUTZER, CODE) VALUES ('GDPdU', 'J')\n";
    // Every tenant gets NorvanTMP1 with the work tables, so the temporary-database statements are
    // sent.
    auto tenant = [&] {
        auto t = std::make_unique<Tenant>(rows, stretches());
        t->server.runScript("CREATE DATABASE NorvanTMP1");
        t->server.runScript("USE NorvanTMP1\nGO\n" + tmpSchema());
        return t;
    };
    // One pass of an unfaulted tenant gives the dump that every faulted case must reach.
    auto undisturbed = tenant();
    ASSERT_EQ(undisturbed->pass(), Outcome::Done);
    const std::string expected = maskHelpReload(undisturbed->server.dump());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        auto t = tenant();
        t->faults->addFirst(c.failing, 1, kMessage);
        EXPECT_EQ(t->pass(), c.outcome);
        if (c.outcome == Outcome::RunEnded) {
            EXPECT_EQ(t->failure, kMessage);
            // The GoBD rights number 17 per GoBD user, so when the run ends they are 0 unless the
            // user was renamed too.
            EXPECT_EQ(t->column("SELECT COUNT(*) AS v FROM tblRechte WHERE BENUTZER='GoBD'"),
                      t->column("SELECT COUNT(*) * 17 AS v FROM PASS WHERE BENUTZER='GoBD'"));
        }
        // An empty caption means no dialog is expected.
        EXPECT_EQ(captions(t->ui), *c.caption ? Strings{c.caption} : Strings{});
        ASSERT_TRUE(t->passUntilQuiet());
        EXPECT_EQ(difference(expected, maskHelpReload(t->server.dump())), Strings{});
    }
}

}  // namespace
}  // namespace norvan::migrations::testing
