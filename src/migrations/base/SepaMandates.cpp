#include <string>

#include "migrations/Stretches.h"

namespace norvan::migrations::base {

namespace {

// The mandate reference of an address as the one-time conversion builds it: the
// address number followed by the membership number, without a separator. Both
// casts are varchar(30); a member without a membership number gets NULL.
const std::string kReference = "CAST(AdrNr as varchar)+CAST(MitglNr as varchar)";

}  // namespace

// SEPA mandate tables and closing steps. One SQL line per source line, as the
// statements are sent. "adrsepa" and "AdrSepa", "mandstam" and "Mandstam",
// "RECHN" and "Rechn", "f5bw4sgA" and "F5BW4SGA", "Mgart" and "MgArt" are one
// table each.
// clang-format off
void sepaMandates(Stage& s) {
    // 1: the SEPA direct-debit mandates.
    s.whenCreated("AdrSepa", {"CREATE TABLE AdrSepa (",
                              "AdrNr int NOT NULL,",
                              "MandatsNr varchar (35) NOT NULL,",
                              "MandKey varchar (35) NOT NULL,",
                              "Lastschriftart varchar (20) NOT NULL,",
                              "Typ char (1) NOT NULL,",
                              "Status varchar (20) NOT NULL,",
                              "AngelegtAm datetime NULL,",
                              "GultigBis datetime NULL,",
                              "UnterschriftDatum datetime NULL,",
                              "ErsteVerwendung datetime NULL,",
                              "LetzteVerwendung datetime NULL,",
                              "WiderrufenAm datetime NULL)"}, [&] {
        s.key("PK_AdrSepa",
              {"ALTER TABLE [dbo].[AdrSepa]  ADD",
               "CONSTRAINT [PK_AdrSepa] PRIMARY KEY CLUSTERED",
               "([AdrNr],[MandatsNr]) ON [PRIMARY]"},
              OnFailure::Warning);
    });

    // 2: whether a member's direct-debit mandate is present, 'N' for the members so far.
    s.whenAdded({"Adresse", "EinzugLastMandLiegtVor", "char", "(1)", "NULL"},
                GateForm::OneTransaction, [&] {
        s.direct("UPDATE Adresse SET EinzugLastMandLiegtVor='N'", OnFailure::Unguarded);
    });

    // 3: the versions of a mandate.
    s.whenCreated("AdrSepaVer", {"CREATE TABLE AdrSepaVer (",
                                 "AdrNr int NOT NULL,",
                                 "MandatsNr varchar (35) NOT NULL,",
                                 "MandKey varchar (35) NOT NULL,",
                                 "LfdNr int NOT NULL,",
                                 "Lastschriftart varchar (20) NOT NULL,",
                                 "Typ char (1) NOT NULL,",
                                 "Status varchar (20) NOT NULL,",
                                 "AngelegtAm datetime NULL,",
                                 "GultigBis datetime NULL,",
                                 "UnterschriftDatum datetime NULL,",
                                 "ErsteVerwendung datetime NULL,",
                                 "LetzteVerwendung datetime NULL,",
                                 "WiderrufenAm datetime NULL)"}, [&] {
        s.key("PK_AdrSepaVer",
              {"ALTER TABLE [dbo].[AdrSepaVer]  ADD",
               "CONSTRAINT [PK_AdrSepaVer] PRIMARY KEY CLUSTERED",
               "([AdrNr],[MandatsNr],[LfdNr]) ON [PRIMARY]"},
              OnFailure::Warning);
    });

    // 4: pre-notification of contracts, off for the contracts so far.
    s.whenAdded({"MgVert", "Prenotifikation", "char", "(1)", "NULL"}, GateForm::OneTransaction,
                [&] { s.direct("UPDATE MgVert SET Prenotifikation='N'", OnFailure::Unguarded); });

    // 5: the different account holder of a contract, filled from that holder's
    // address (Telefon3 holds the e-mail). "OR AbwAdrNr<>0" adds nothing: a
    // contract with AbwAdrNr 0 and no address 0 gets NULL in all four.
    s.addFields({
        {"MgVert", "AbwKontoInh", "varchar", "(50)", "NULL"},
        {"MgVert", "StrasseKIH", "varchar", "(40)", "NULL"},
        {"MgVert", "PlzKIH", "varchar", "(15)", "NULL"},
        {"MgVert", "OrtKIH", "varchar", "(40)", "NULL"},
    });
    s.whenAdded({"MgVert", "EmailKIH", "varchar", "(240)", "NULL"}, GateForm::OneTransaction, [&] {
        s.direct("UPDATE MgVert SET\n"
                 "StrasseKIH=(SELECT A.Strasse FROM Adresse AS A WHERE A.AdrNr=MgVert.AbwAdrNr),\n"
                 "PlzKIH=(SELECT A.PLZ FROM Adresse AS A WHERE A.AdrNr=MgVert.AbwAdrNr),\n"
                 "OrtKIH=(SELECT A.Ort FROM Adresse AS A WHERE A.AdrNr=MgVert.AbwAdrNr),\n"
                 "EmailKIH=(SELECT A.Telefon3 FROM Adresse AS A WHERE A.AdrNr=MgVert.AbwAdrNr)\n"
                 "WHERE AbwAdrNr IS NOT NULL OR AbwAdrNr<>0",
                 OnFailure::Unguarded);
    });

    // 6: the different account holder of an address.
    s.addFields({
        {"Adresse", "StrasseKIH", "varchar", "(40)", "NULL"},
        {"Adresse", "PlzKIH", "varchar", "(15)", "NULL"},
        {"Adresse", "OrtKIH", "varchar", "(40)", "NULL"},
        {"Adresse", "EmailKIH", "varchar", "(240)", "NULL"},
    });

    // 7: every member's mandate reference, once. A reference a club entered from a
    // signed mandate stays; one longer than mandatsrefenz's 35 characters is left
    // out (written, it would fail the whole statement). Without a separator the
    // references of addresses 1 / "23" and 12 / "3" are both "123"; SEPA wants a
    // reference unique per creditor: the mandates' step leaves such addresses out and
    // tells them on every run. The statements change only references still empty: a
    // re-entry repeats them.
    s.whenAdded({"EINST", "mRef", "char", "(1)", "NULL"}, GateForm::Recorded, [&] {
        s.direct("UPDATE Adresse SET mandatsrefenz=" + kReference +
                 " WHERE ISNULL(mandatsrefenz,'')='' AND LEN(" + kReference + ")<=35",
                 OnFailure::Unguarded);
        s.noteLeftRows("SELECT AdrNr FROM Adresse WHERE ISNULL(mandatsrefenz,'')='' AND LEN(" +
                       kReference + ")>35 ORDER BY AdrNr",
                       "The mandate reference (address number and membership number) is longer than "
                       "mandatsrefenz's 35 characters and is not set for the addresses (AdrNr)");
    });

    // 8: mandate, IBAN, BIC and usage dates of receivables, direct debits and invoices.
    s.addFields({
        {"MgSolln", "MandatsNr", "varchar", "(35)", "NULL"},
        {"MgSolln", "IBAN", "varchar", "(40)", "NULL"},
        {"MgSolln", "BIC", "varchar", "(40)", "NULL"},
        {"MgSolln", "LetzteVerwendung", "datetime", "", "NULL"},
        {"MgSolln", "GultigBis", "datetime", "", "NULL"},
        {"MgLast", "MandatsNr", "varchar", "(35)", "NULL"},
        {"MgLast", "IBAN", "varchar", "(40)", "NULL"},
        {"MgLast", "BIC", "varchar", "(40)", "NULL"},
        {"MgLast", "LetzteVerwendung", "datetime", "", "NULL"},
        {"MgLast", "GultigBis", "datetime", "", "NULL"},
        {"Rechn", "Prenotified", "char", "(1)", "NULL"},
        {"Rechn", "DatumPren", "DateTime", "", "NULL"},
        {"Rechn", "DatumBankeinzug", "DateTime", "", "NULL"},
        {"Rechn", "MandatsNr", "varchar", "(35)", "NULL"},
        {"MgSolln", "ErsteVerwendung", "datetime", "", "NULL"},
        {"MgLast", "ErsteVerwendung", "datetime", "", "NULL"},
        {"MgSolln", "SEPATyp", "char", "(1)", "NULL"},
        {"MgLast", "SEPATyp", "char", "(1)", "NULL"},
        {"MgLast", "Bemerkung", "varchar", "(100)", "NULL"},
    });

    // 9: the reasons of return debits.
    s.whenCreated("RuckLastGrund", {"CREATE TABLE RuckLastGrund (",
                                    "Kennung varchar (50) NOT NULL)"}, [&] {
        s.key("PK_RuckLastGrund",
              {"ALTER TABLE [dbo].[RuckLastGrund]  ADD",
               "CONSTRAINT [PK_RuckLastGrund] PRIMARY KEY CLUSTERED",
               "([Kennung]) ON [PRIMARY]"},
              OnFailure::Warning);
    });

    // 10: a mandate's start; every member paying by direct debit counts as having a mandate.
    s.whenAdded({"adrsepa", "GueltigAb", "datetime", "", "NULL"}, GateForm::OneTransaction, [&] {
        s.direct("UPDATE Adresse SET EinzugLastMandLiegtVor='J' WHERE Zahlungsart='L'",
                 OnFailure::Unguarded);
    });

    // 11: lead times, SEPA file data and the SEPA flag of a direct debit.
    s.addFields({
        {"mandstam", "SEPAErstTage", "integer", "", "NULL"},
        {"mandstam", "SEPAFolgeTage", "integer", "", "NULL"},
        {"MgLast", "BankUeb", "char", "(1)", "NULL"},
        {"MgLast", "DatumBankeinzug", "DateTime", "", "NULL"},
        {"MgLast", "SEPAKenn", "VARCHAR", "(4)", "NULL"},
        {"MgLast", "Ausfuhrungsdatum", "DateTime", "", "NULL"},
        {"MgLast", "SEPAXML", "varchar", "(250)", "NULL"},
        {"MgLast", "GUID", "UNIQUEIDENTIFIER", "", "NULL"},
        {"MgSolln", "SEPAXML", "varchar", "(250)", "NULL"},
        {"MgSolln", "GUID", "UNIQUEIDENTIFIER", "", "NULL"},
        {"RECHN", "SEPAXML", "varchar", "(250)", "NULL"},
        {"RECHN", "GUID", "UNIQUEIDENTIFIER", "", "NULL"},
        {"Adresse", "AbwKtoInhCB", "char", "(1)", "NULL"},
    });
    s.whenAdded({"MgLast", "IndSepa", "char", "(1)", "NULL"}, GateForm::OneTransaction, [&] {
        s.direct("UPDATE MgLast SET IndSepa='J' WHERE SEPAXML IS NOT NULL AND SEPAXML<>''",
                 OnFailure::Unguarded);
        s.direct("UPDATE MgLast SET IndSepa='N' WHERE IndSepa IS NULL", OnFailure::Unguarded);
    });

    // 12: on every pass: a debit without SEPA file is no SEPA debit; a bank code
    // without BIC takes one of another row of the same code; the default lead
    // times of first and follow-up debits.
    s.direct("UPDATE MgLast SET IndSepa='N' WHERE SEPAXML IS NULL OR SEPAXML=''",
             OnFailure::Unguarded);
    s.direct("UPDATE d_blz SET BIC= (select TOP 1 BIC from d_blz B where B.BLZ=d_blz.BLZ AND ISNULL(bic,'')<>'')  where bic IS NULL",
             OnFailure::Unguarded);
    s.direct("UPDATE mandstam SET SEPAErstTage=5 WHERE SEPAErstTage IS NULL", OnFailure::Unguarded);
    s.direct("UPDATE mandstam SET SEPAFolgeTage=2 WHERE SEPAFolgeTage IS NULL",
             OnFailure::Unguarded);

    // 13: on every pass, the missing mandates; a failure ends the run.
    s.pMandatErstellen();

    // 14 and 15: print flags of bookings.
    s.whenAdded({"f5bew4sg", "Druck", "char", "(1)", "NULL"}, GateForm::OneTransaction,
                [&] { s.direct("UPDATE f5bew4sg SET Druck='N'", OnFailure::Unguarded); });
    s.whenAdded({"f5bw4sgA", "Druck", "char", "(1)", "NULL"}, GateForm::OneTransaction,
                [&] { s.direct("UPDATE f5bw4sgA SET Druck='N'", OnFailure::Unguarded); });

    // 16 on: every statement that can fail shows a message box and the stage goes on.
    s.whenAdded({"EINST", "Firma4Vor", "char", "(1)", "NULL"}, GateForm::OneTransaction,
                [&] { s.direct("UPDATE EINST SET Firma4Vor='J'", OnFailure::MessageBox); });

    // 17: the foreign key from address functions to addresses goes; nothing when
    // an earlier run dropped it.
    s.DropConstraint("AdrFunktion", "FK_AdrFunktion_Adresse", OnFailure::MessageBox);

    // 18: IBAN and BIC of a SEPA transfer protocol.
    s.addFields({
        {"SEPA_Protokol", "IBAN", "varchar", "(35)", "NULL"},
        {"SEPA_Protokol", "BIC", "varchar", "(35)", "NULL"},
    });

    // 19: the creditor identifier, up to 35 characters, on every pass.
    s.direct("ALTER TABLE dbo.mandstam ALTER COLUMN GlaeubigerId varchar(35) Null",
             OnFailure::MessageBox);

    // 20: a BIC corrected, on every pass.
    s.direct("UPDATE D_BLZ SET BIC='COBADEFFXXX' WHERE BIC='COBADEFF570'", OnFailure::MessageBox);
    s.direct("UPDATE Adresse SET BIC1='COBADEFFXXX' WHERE BIC1='COBADEFF570'",
             OnFailure::MessageBox);

    // 21: the greatest number of direct debits per SEPA file.
    s.AddField("EINST", "MaxAnzLastProXmlDatei", "int", "", "NULL");

    // 22: sport names widened, on every pass.
    s.direct("ALTER TABLE dbo.SportartenV ALTER COLUMN SPORTART varchar(120) Null",
             OnFailure::MessageBox);
    s.direct("ALTER TABLE dbo.ADRSART ALTER COLUMN SPORTART varchar(120) Null",
             OnFailure::MessageBox);

    // 23: due dates of fee kinds, contracts and receivables; the due fees shown at start.
    s.addFields({
        {"Mgart", "FalligkeitDatum1", "DateTime", "", "NULL"},
        {"Mgart", "FalligkeitDatum2", "DateTime", "", "NULL"},
        {"Mgart", "FalligkeitDatum3", "DateTime", "", "NULL"},
        {"Mgart", "FalligkeitDatum4", "DateTime", "", "NULL"},
        {"Mgart", "FalligkeitTag", "int", "", "NULL"},
        {"MgVert", "FalligkeitDatum1", "DateTime", "", "NULL"},
        {"MgVert", "FalligkeitDatum2", "DateTime", "", "NULL"},
        {"MgVert", "FalligkeitDatum3", "DateTime", "", "NULL"},
        {"MgVert", "FalligkeitDatum4", "DateTime", "", "NULL"},
        {"MgVert", "FalligkeitTag", "int", "", "NULL"},
        {"MgSolln", "FalligkeitDatum", "DateTime", "", "NULL"},
    });
    s.whenAdded({"EINST", "AutoShowFalligBeitrag", "char", "(1)", "NULL"},
                GateForm::OneTransaction, [&] {
        s.direct("UPDATE EINST SET AutoShowFalligBeitrag='J'", OnFailure::MessageBox);
    });

    // 24: the due date of a direct debit.
    s.AddField("MgLast", "FalligkeitDatum", "datetime", "", "NULL");

    // 25: receipt numbering of cash books, automatic for the cash books so far.
    s.whenAdded({"f5kasses", "BlgNumNichtAutoHZ", "char", "(1)", "NULL"},
                GateForm::OneTransaction, [&] {
        s.direct("UPDATE f5kasses SET BlgNumNichtAutoHZ='N'", OnFailure::MessageBox);
    });

    // 26: the fee-assistant links.
    s.addFields({
        {"Rechn", "AssBeitID", "UNIQUEIDENTIFIER", "", "NULL"},
        {"MgSolln", "AssBeitID", "UNIQUEIDENTIFIER", "", "NULL"},
    });

    // 27: the invoice number of a receivable as text, on every pass.
    s.direct("ALTER TABLE MgSolln ALTER COLUMN RgNr VARCHAR (10) NULL", OnFailure::MessageBox);
}
// clang-format on

}  // namespace norvan::migrations::base
