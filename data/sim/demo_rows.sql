-- Demo server, step 3 of 3: the sample rows of every database.
--
-- Run after demo_databases.sql and after the base schema has been applied to
-- each product database (see the loading order at the top of
-- demo_databases.sql). Every name, address, account and number here is
-- invented; telephone numbers use the 555 range, e-mail addresses the
-- example.org domain. IBANs carry valid check digits for the invented bank
-- codes listed in d_blz.
--
-- The tenant databases hold data of an older product version on purpose:
-- cash books still called Kassenbuch, area codes apart from the numbers,
-- tax keys 1190/1070, booking texts in capitals, a user GDPdU, fee names
-- that no longer match their fee kind. The updater converts all of it once.

USE Norvan
GO

-- System database: the users, the reference chart and the sports catalogues.
INSERT INTO Mandstam (MandNr, Name1, Name2, Strasse, PLZ, Ort, Telefon, Steuernummer) VALUES (0, 'Norvan Systemdatenbank', NULL, NULL, NULL, NULL, NULL, NULL)
INSERT INTO EINST (Nr, LIFERNR, ANGEBNR, RECHNR, MwStSatz, Waehrung, Sicherungspfad) VALUES (1, 7, 7, 7, 19.0, 'EUR', 'C:\Norvan\Sicherung')
INSERT INTO PASSDB (Nr, Datenbank, Programmversion) VALUES (1, 'Norvan', '19.4')
INSERT INTO PASS (BENUTZER, Name, Passwort, Gruppe) VALUES ('ADMIN', 'Vereinsverwaltung', NULL, 'Admin')
INSERT INTO PASS (BENUTZER, Name, Passwort, Gruppe) VALUES ('KASSE', 'Kassenwart', NULL, 'Fibu')
INSERT INTO PASS (BENUTZER, Name, Passwort, Gruppe) VALUES ('GDPdU', 'Datenzugriff Betriebsprüfung', NULL, 'Pruefer')
INSERT INTO F5Dat (STEUERSCHL, MWSTKTO, VORST_KTO, BFG_BASIS, BFB_GGKTO, BEG) VALUES (0, NULL, NULL, 0, 0, 'ohne')
INSERT INTO F5Dat (STEUERSCHL, MWSTKTO, VORST_KTO, BFG_BASIS, BFB_GGKTO, BEG) VALUES (1070, 3801, 1571, 0, 0, '7%')
INSERT INTO F5Dat (STEUERSCHL, MWSTKTO, VORST_KTO, BFG_BASIS, BFB_GGKTO, BEG) VALUES (1190, 3806, 1576, 0, 0, '19%')
INSERT INTO F5Dat (STEUERSCHL, MWSTKTO, VORST_KTO, BFG_BASIS, BFB_GGKTO, BEG) VALUES (1170, 3806, 1576, 0, 0, 'alt')
INSERT INTO F5Dat (STEUERSCHL, MWSTKTO, VORST_KTO, BFG_BASIS, BFB_GGKTO, BEG) VALUES (1160, 3805, 1575, 0, 0, '16%')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 1000, 'Kasse', 'Sachkonto', NULL, 'ohne Steuer', NULL, NULL, 'K', 'E')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 1200, 'Bank', 'Sachkonto', NULL, 'ohne Steuer', 'Wahr', NULL, 'B', 'E')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 3220, 'Spenden', 'Sachkonto', NULL, 'ohne Steuer', NULL, NULL, NULL, 'E')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 8400, 'Erlöse 19 %', 'Sachkonto', 1190, 'MehrwertSteuer', NULL, NULL, NULL, 'E')
INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('LSB Sachsen', '0012', 'Fußball', '12')
INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('LSB Sachsen', '0031', 'Leichtathletik', '31')
INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('LSB Sachsen', '0047', 'Turnen', '47')
INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('LSB Hessen', '0012', 'Fußball (alt)', '12')
INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('BLSV', ' 0098 ', 'Tischtennis', '29 ')
INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('LSB Sachsen', '12', 'Sächsischer Fußball-Verband')
INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('LSB Sachsen', '31', 'Leichtathletik-Verband Sachsen')
INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('LSB Sachsen', '47', 'Sächsischer Turnverband')
INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('LSB Hessen', '12', 'Fußballverband Hessen (alt)')
INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('BLSV', '29', ' Tischtennisverband')
INSERT INTO d_blz (BLZ, LfdNr, BANK, ORT) VALUES ('51352038', 1, 'Sparkasse Birkenhain', 'Birkenhain')
INSERT INTO d_blz (BLZ, LfdNr, BANK, ORT) VALUES ('51390777', 1, 'Raiffeisenbank Wiesengrund', 'Wiesengrund')
INSERT INTO d_blz (BLZ, LfdNr, BANK, ORT) VALUES ('86052290', 1, 'Kreissparkasse Auental', 'Auental')
INSERT INTO d_blz (BLZ, LfdNr, BANK, ORT) VALUES ('86055417', 1, 'Stadtsparkasse Lindenfeld', 'Lindenfeld')
INSERT INTO d_blz (BLZ, LfdNr, BANK, ORT) VALUES ('86069211', 1, 'Volksbank Auental eG', 'Auental')
INSERT INTO Doomy (Dummy) VALUES ('X')
GO

USE Norvan001
GO

-- Tenant 1: a multi-sport club with members, contracts, bookings and invoices.
INSERT INTO Mandstam (MandNr, Name1, Name2, Strasse, PLZ, Ort, Telefon, Steuernummer, Bank1, Konto1, BLZ1, Fibukonto1, Bank2, Konto2, BLZ2, Fibukonto2, Bank3, Konto3, BLZ3, Fibukonto3) VALUES (1, 'Turn- und Sportverein Lindenfeld 1897 e.V.', 'Geschäftsstelle', 'Sportplatzweg 3', '04779', 'Lindenfeld', '03471 555100', '231/140/55501', 'Stadtsparkasse Lindenfeld', '1000245', '86055417', NULL, 'Volksbank Auental eG', '', '86069211', 1210, ' Kreissparkasse Auental ', '3004711', '86052290', 1200)
INSERT INTO EINST (Nr, LIFERNR, ANGEBNR, RECHNR, MwStSatz, Waehrung, Sicherungspfad) VALUES (1, 1, 1, 1, 19.0, 'EUR', 'C:\Norvan\Sicherung\001')
INSERT INTO PASSDB (Nr, Datenbank, Programmversion) VALUES (1, 'Norvan001', '19.4')
INSERT INTO PASS (BENUTZER, Name, Passwort, Gruppe) VALUES ('ADMIN', 'Vereinsverwaltung', NULL, 'Admin')
INSERT INTO PASS (BENUTZER, Name, Passwort, Gruppe) VALUES ('KASSE', 'Kassenwart', NULL, 'Fibu')
INSERT INTO PASS (BENUTZER, Name, Passwort, Gruppe) VALUES ('GDPdU', 'Datenzugriff Betriebsprüfung', NULL, 'Pruefer')
INSERT INTO PASS (BENUTZER, Name, Passwort, Gruppe) VALUES ('TRAINER1', 'Übungsleitung Turnen', NULL, 'Mitglieder')
INSERT INTO Adresse (AdrNr, MitglNr, Anrede, Anrede2, Vorname, Name, Firma1, Firma2, Firma4, Strasse, LandISO, PLZ, Ort, Vorwahl, Telefon1, Telefon3, Geburtsdatum, Betreung, Funktion, Eintritt, Austritt, Abteilung, Zahlungsart, Bankname, BLZ, KontoNr, IBAN, BIC) VALUES (1, '1001', 'Frau', NULL, 'Greta', 'Holzapfel', NULL, NULL, NULL, 'Am Mühlgraben 12', 'DE', '04779', 'Lindenfeld', '03471', '555201', 'greta.holzapfel@example.org', '19720314', NULL, 'Vorsitzende', '19950101', NULL, 'Turnen', 'L', 'Stadtsparkasse Lindenfeld', '86055417', '7730012', 'DE20860554170007730012', 'SLNFDE81XXX')
INSERT INTO Adresse (AdrNr, MitglNr, Anrede, Anrede2, Vorname, Name, Firma1, Firma2, Firma4, Strasse, LandISO, PLZ, Ort, Vorwahl, Telefon1, Telefon3, Geburtsdatum, Betreung, Funktion, Eintritt, Austritt, Abteilung, Zahlungsart, Bankname, BLZ, KontoNr, IBAN, BIC) VALUES (2, '1002', 'Herr', NULL, 'Jonas', 'Brückner', NULL, NULL, NULL, 'Lindenallee 5', 'DE', '04779', 'Lindenfeld', '03471', '555202', 'j.brueckner@example.org', '19680922', 'WEIBLICH', 'Kassenwart', '19880401', NULL, 'Fußball', 'L', 'Volksbank Auental eG', '86069211', '4711', 'DE91860692110000004711', 'GENAUDE8XXX')
INSERT INTO Adresse (AdrNr, MitglNr, Anrede, Anrede2, Vorname, Name, Firma1, Firma2, Firma4, Strasse, LandISO, PLZ, Ort, Vorwahl, Telefon1, Telefon3, Geburtsdatum, Betreung, Funktion, Eintritt, Austritt, Abteilung, Zahlungsart, Bankname, BLZ, KontoNr, IBAN, BIC) VALUES (3, '1003', 'Frau', NULL, 'Mia', 'Sommerfeld', NULL, NULL, NULL, 'Birkenweg 8a', 'DE', '04779', 'Lindenfeld', '03471', '555203', NULL, '19900607', 'WEIBLICH', '', '20100901', NULL, 'Leichtathletik', 'L', 'Kreissparkasse Auental', '86052290', '118833', 'DE49860522900000118833', 'KSAUDE81XXX')
INSERT INTO Adresse (AdrNr, MitglNr, Anrede, Anrede2, Vorname, Name, Firma1, Firma2, Firma4, Strasse, LandISO, PLZ, Ort, Vorwahl, Telefon1, Telefon3, Geburtsdatum, Betreung, Funktion, Eintritt, Austritt, Abteilung, Zahlungsart, Bankname, BLZ, KontoNr, IBAN, BIC) VALUES (4, NULL, 'Herr', NULL, 'Lukas', 'Tannberg', NULL, NULL, NULL, 'Wiesenstraße 21', 'DE', '04780', 'Auental', '034712', '555204', NULL, '19850130', NULL, NULL, '20180115', NULL, 'Fußball', 'L', 'Volksbank Auental eG', '86069211', '2093344', 'DE84860692110002093344', 'GENAUDE8XXX')
INSERT INTO Adresse (AdrNr, MitglNr, Anrede, Anrede2, Vorname, Name, Firma1, Firma2, Firma4, Strasse, LandISO, PLZ, Ort, Vorwahl, Telefon1, Telefon3, Geburtsdatum, Betreung, Funktion, Eintritt, Austritt, Abteilung, Zahlungsart, Bankname, BLZ, KontoNr, IBAN, BIC) VALUES (5, '1005', 'Frau', NULL, 'Ida', 'Krautwurst', NULL, NULL, NULL, 'Kirchgasse 2', 'DE', '04779', 'Lindenfeld', NULL, '03471 555205', 'ida.k@example.org', '19551111', 'WEIBLICH', NULL, '19790301', NULL, 'Turnen', 'U', NULL, NULL, NULL, NULL, NULL)
INSERT INTO Adresse (AdrNr, MitglNr, Anrede, Anrede2, Vorname, Name, Firma1, Firma2, Firma4, Strasse, LandISO, PLZ, Ort, Vorwahl, Telefon1, Telefon3, Geburtsdatum, Betreung, Funktion, Eintritt, Austritt, Abteilung, Zahlungsart, Bankname, BLZ, KontoNr, IBAN, BIC) VALUES (6, '1006', 'Herr', NULL, 'Felix', 'Morgenroth', NULL, NULL, NULL, 'Am Anger 17', 'DE', '04780', 'Auental', '034712', '555206', NULL, '19770503', 'MÄNNLICH', 'Platzwart', '20050101', '20231231', 'Fußball', 'L', 'Stadtsparkasse Lindenfeld', '86055417', '5066010', 'DE52860554170005066010', 'SLNFDE81XXX')
INSERT INTO Adresse (AdrNr, MitglNr, Anrede, Anrede2, Vorname, Name, Firma1, Firma2, Firma4, Strasse, LandISO, PLZ, Ort, Vorwahl, Telefon1, Telefon3, Geburtsdatum, Betreung, Funktion, Eintritt, Austritt, Abteilung, Zahlungsart, Bankname, BLZ, KontoNr, IBAN, BIC) VALUES (7, '1007', 'Frau', NULL, 'Paula', 'Wiesinger', NULL, NULL, NULL, 'Gartenstraße 40', 'DE', '04779', 'Lindenfeld', '03471', NULL, NULL, '20110819', NULL, NULL, '20190901', NULL, 'Turnen', 'B', NULL, NULL, NULL, NULL, NULL)
INSERT INTO Adresse (AdrNr, MitglNr, Anrede, Anrede2, Vorname, Name, Firma1, Firma2, Firma4, Strasse, LandISO, PLZ, Ort, Vorwahl, Telefon1, Telefon3, Geburtsdatum, Betreung, Funktion, Eintritt, Austritt, Abteilung, Zahlungsart, Bankname, BLZ, KontoNr, IBAN, BIC) VALUES (8, '1008', 'Herr', NULL, 'Theo', 'Haselbach', NULL, NULL, NULL, 'Uferweg 3', 'DE', '04780', 'Auental', NULL, NULL, NULL, '20120227', NULL, NULL, '20200301', NULL, 'Fußball', 'L', NULL, NULL, NULL, NULL, NULL)
INSERT INTO Adresse (AdrNr, MitglNr, Anrede, Anrede2, Vorname, Name, Firma1, Firma2, Firma4, Strasse, LandISO, PLZ, Ort, Vorwahl, Telefon1, Telefon3, Geburtsdatum, Betreung, Funktion, Eintritt, Austritt, Abteilung, Zahlungsart, Bankname, BLZ, KontoNr, IBAN, BIC) VALUES (9, '1009', 'Frau', NULL, 'Anja', 'Haselbach', NULL, NULL, NULL, 'Uferweg 3', 'DE', '04780', 'Auental', '034712', '555209', 'anja.haselbach@example.org', '19830716', NULL, 'Jugendwartin', '20200301', NULL, 'Fußball', 'L', 'Kreissparkasse Auental', '86052290', '7001234', 'DE62860522900007001234', 'KSAUDE81XXX')
INSERT INTO Adresse (AdrNr, MitglNr, Anrede, Anrede2, Vorname, Name, Firma1, Firma2, Firma4, Strasse, LandISO, PLZ, Ort, Vorwahl, Telefon1, Telefon3, Geburtsdatum, Betreung, Funktion, Eintritt, Austritt, Abteilung, Zahlungsart, Bankname, BLZ, KontoNr, IBAN, BIC) VALUES (10, NULL, 'Firma', NULL, NULL, NULL, 'Getränke Auental Vertriebs-GmbH', NULL, 'Auental', 'Gewerbering 9', 'DE', '04780', 'Auental', '034712', '555210', 'info@example.org', NULL, NULL, 'Sponsor', NULL, NULL, NULL, 'U', 'Volksbank Auental eG', '86069211', '9901001', 'DE50860692110009901001', 'GENAUDE8XXX')
INSERT INTO Adresse (AdrNr, MitglNr, Anrede, Anrede2, Vorname, Name, Firma1, Firma2, Firma4, Strasse, LandISO, PLZ, Ort, Vorwahl, Telefon1, Telefon3, Geburtsdatum, Betreung, Funktion, Eintritt, Austritt, Abteilung, Zahlungsart, Bankname, BLZ, KontoNr, IBAN, BIC) VALUES (11, ' 1011 ', 'Herr', NULL, 'Karl', 'Obermeier', NULL, NULL, NULL, 'Schulstraße 1', 'DE', '04779', 'Lindenfeld', '03471', '555211', NULL, '19490101', 'MÄNNLICH', 'Ehrenvorsitzender', '19650101', NULL, 'Tischtennis', 'L', 'Stadtsparkasse Lindenfeld', '86055417', '300900', 'DE35860554170000300900', 'SLNFDE81XXX')
INSERT INTO HyAdresse (AdrNr, LfdNr, Datum, Name, Vorname, Strasse, PLZ, Ort, Vorwahl, Telefon1, Telefon3) VALUES (3, 1, '20150301', 'Sommerfeld', 'Mia', 'Hauptstraße 77', '04779', 'Lindenfeld', '03471', '555903', NULL)
INSERT INTO AdresseZukunft (AdrNr, GueltigAb, Name, Vorname, Strasse, PLZ, Ort, Telefon1, Telefon3) VALUES (9, '20250101', 'Haselbach', 'Anja', 'Seeweg 14', '04780', 'Auental', '555219', 'anja.haselbach@example.org')
INSERT INTO LogAdr (LfdNr, AdrNr, Datum, Benutzer, Name, Telefon3) VALUES (1, 3, '20150301', 'ADMIN', 'Sommerfeld', 'mia.s@example.org')
INSERT INTO LogAnd (LfdNr, Datum, Benutzer, AdrNr) VALUES (1, '20240110', 'ADMIN', 2)
INSERT INTO LogAnd (LfdNr, Datum, Benutzer, AdrNr) VALUES (2, '20240212', 'KASSE', 9)
INSERT INTO Kontakt (LfdNr, AdrNr, Datum, Betreff, Benutzer, WordFile) VALUES (1, 1, '20240115', 'Einladung Jahreshauptversammlung', 'ADMIN', 'C:\Norvan\Briefe\001\Einladung_JHV_2024.docx')
INSERT INTO Kontakt (LfdNr, AdrNr, Datum, Betreff, Benutzer, WordFile) VALUES (2, 9, '20240220', 'Rückfrage Familienbeitrag', 'KASSE', NULL)
INSERT INTO Inter (Kennung, Bezeichnung) VALUES ('EHRENAMT', 'Ehrenamtliche Helfer')
INSERT INTO Inter (Kennung, Bezeichnung) VALUES ('UEBL', 'Übungsleiter')
INSERT INTO Inter (Kennung, Bezeichnung) VALUES ('VORSTAND', 'Vorstand')
INSERT INTO Interes (AdrNr, Kennung) VALUES (1, 'VORSTAND')
INSERT INTO Interes (AdrNr, Kennung) VALUES (2, 'VORSTAND')
INSERT INTO Interes (AdrNr, Kennung) VALUES (9, 'UEBL')
INSERT INTO Interes (AdrNr, Kennung) VALUES (3, 'EHRENAMT')
INSERT INTO Interes1 (AdrNr, Kennung, Bemerkung) VALUES (9, 'UEBL', 'Lizenz C Breitensport')
INSERT INTO Mgart (Art, Bezeichnung, Betrag, Sollstellung, Konto) VALUES (1, 'Erwachsene', 120.0, 'jährlich', 4000)
INSERT INTO Mgart (Art, Bezeichnung, Betrag, Sollstellung, Konto) VALUES (2, 'Jugendliche', 60.0, 'halbjährl.', 4000)
INSERT INTO Mgart (Art, Bezeichnung, Betrag, Sollstellung, Konto) VALUES (3, 'Familienbeitrag', 15.0, 'monatlich', 4000)
INSERT INTO Mgart (Art, Bezeichnung, Betrag, Sollstellung, Konto) VALUES (4, 'Fördermitglied', 40.0, 'quartal', 4010)
INSERT INTO MgArtDat (Art, Datum) VALUES (1, '20240115')
INSERT INTO MgArtDat (Art, Datum) VALUES (2, '20240115')
INSERT INTO MgArtDat (Art, Datum) VALUES (2, '20240715')
INSERT INTO MgArtDat (Art, Datum) VALUES (9, '20230115')
INSERT INTO MgVert (AdrNr, VertragNr, Art, ArtName, Sollstellung, VertragBegin, VertragEnde, Betrag, AbwAdrNr) VALUES (1, '1', 1, 'Erwachsene', 'jährlich', '19950101', NULL, 120.0, NULL)
INSERT INTO MgVert (AdrNr, VertragNr, Art, ArtName, Sollstellung, VertragBegin, VertragEnde, Betrag, AbwAdrNr) VALUES (2, '1', 1, 'Erwachsen', 'jährlich', '19880401', NULL, 120.0, NULL)
INSERT INTO MgVert (AdrNr, VertragNr, Art, ArtName, Sollstellung, VertragBegin, VertragEnde, Betrag, AbwAdrNr) VALUES (3, '1', 1, 'Erwachsene', 'jährlich', '20100901', NULL, 120.0, NULL)
INSERT INTO MgVert (AdrNr, VertragNr, Art, ArtName, Sollstellung, VertragBegin, VertragEnde, Betrag, AbwAdrNr) VALUES (4, '1', 1, 'Erwachsene', 'jährlich', '20180115', NULL, 120.0, 0)
INSERT INTO MgVert (AdrNr, VertragNr, Art, ArtName, Sollstellung, VertragBegin, VertragEnde, Betrag, AbwAdrNr) VALUES (5, '1', 4, 'Förderer', 'quartal', '19790301', NULL, 40.0, NULL)
INSERT INTO MgVert (AdrNr, VertragNr, Art, ArtName, Sollstellung, VertragBegin, VertragEnde, Betrag, AbwAdrNr) VALUES (6, '1', 1, 'Erwachsene', 'jährlich', '20050101', '20231231', 120.0, NULL)
INSERT INTO MgVert (AdrNr, VertragNr, Art, ArtName, Sollstellung, VertragBegin, VertragEnde, Betrag, AbwAdrNr) VALUES (7, '1', 2, 'Jugendliche', 'halbjährl.', '20190901', NULL, 60.0, NULL)
INSERT INTO MgVert (AdrNr, VertragNr, Art, ArtName, Sollstellung, VertragBegin, VertragEnde, Betrag, AbwAdrNr) VALUES (8, '1', 3, 'Familienbeitrag', 'monatlich', '20200301', NULL, 15.0, 9)
INSERT INTO MgVert (AdrNr, VertragNr, Art, ArtName, Sollstellung, VertragBegin, VertragEnde, Betrag, AbwAdrNr) VALUES (11, '1', 9, 'Ehrenmitglied (alt)', 'jährlich', '19650101', NULL, 0.0, NULL)
INSERT INTO MgSolln (AdrNr, VertragNr, Jahr, Monat, Art, ArtName, Betrag, Offen, RgNr) VALUES (1, '1', 2024, 1, 1, 'Erwachsene', 120.0, 'N', NULL)
INSERT INTO MgSolln (AdrNr, VertragNr, Jahr, Monat, Art, ArtName, Betrag, Offen, RgNr) VALUES (2, '1', 2024, 1, 1, 'Erwachsen', 120.0, 'J', NULL)
INSERT INTO MgSolln (AdrNr, VertragNr, Jahr, Monat, Art, ArtName, Betrag, Offen, RgNr) VALUES (3, '1', 2024, 1, 1, 'Erwachsene', 120.0, 'N', NULL)
INSERT INTO MgSolln (AdrNr, VertragNr, Jahr, Monat, Art, ArtName, Betrag, Offen, RgNr) VALUES (5, '1', 2024, 1, 4, 'Förderer', 40.0, 'J', 2)
INSERT INTO MgSolln (AdrNr, VertragNr, Jahr, Monat, Art, ArtName, Betrag, Offen, RgNr) VALUES (7, '1', 2024, 1, 2, 'Jugendliche', 60.0, 'N', NULL)
INSERT INTO MgSolln (AdrNr, VertragNr, Jahr, Monat, Art, ArtName, Betrag, Offen, RgNr) VALUES (8, '1', 2024, 1, 3, 'Familienbeitrag', 15.0, 'N', NULL)
INSERT INTO MgSolln (AdrNr, VertragNr, Jahr, Monat, Art, ArtName, Betrag, Offen, RgNr) VALUES (8, '1', 2024, 2, 3, 'Familienbeitrag', 15.0, 'J', NULL)
INSERT INTO MgLast (LfdNr, AdrNr, VertragNr, Jahr, Zeitraum, Art, Betrag, Datum) VALUES (1, 1, '1', 2024, 1, 1, 120.0, '20240201')
INSERT INTO MgLast (LfdNr, AdrNr, VertragNr, Jahr, Zeitraum, Art, Betrag, Datum) VALUES (2, 3, '1', 2024, 1, 1, 120.0, '20240201')
INSERT INTO MgLast (LfdNr, AdrNr, VertragNr, Jahr, Zeitraum, Art, Betrag, Datum) VALUES (3, 8, '1', 2024, 1, 3, 15.0, '20240201')
INSERT INTO F6KOST (KoSt, Bezeichnung, Verantwortlich) VALUES (10, 'Fußball', 'Jonas Brückner')
INSERT INTO F6KOST (KoSt, Bezeichnung, Verantwortlich) VALUES (20, 'Turnen', 'Greta Holzapfel')
INSERT INTO F6KOST (KoSt, Bezeichnung, Verantwortlich) VALUES (30, 'Leichtathletik', NULL)
INSERT INTO F6KOST (KoSt, Bezeichnung, Verantwortlich) VALUES (90, 'Verwaltung', 'Geschäftsstelle')
INSERT INTO F5Dat (STEUERSCHL, MWSTKTO, VORST_KTO, BFG_BASIS, BFB_GGKTO, BEG) VALUES (0, NULL, NULL, 0, 0, 'ohne')
INSERT INTO F5Dat (STEUERSCHL, MWSTKTO, VORST_KTO, BFG_BASIS, BFB_GGKTO, BEG) VALUES (1070, 3801, 1571, 0, 0, '7%')
INSERT INTO F5Dat (STEUERSCHL, MWSTKTO, VORST_KTO, BFG_BASIS, BFB_GGKTO, BEG) VALUES (1190, 3806, 1576, 0, 0, '19%')
INSERT INTO F5Dat (STEUERSCHL, MWSTKTO, VORST_KTO, BFG_BASIS, BFB_GGKTO, BEG) VALUES (1170, 3806, 1576, 0, 0, 'alt')
INSERT INTO F5Dat (STEUERSCHL, MWSTKTO, VORST_KTO, BFG_BASIS, BFB_GGKTO, BEG) VALUES (1160, 3805, 1575, 0, 0, '16%')
INSERT INTO F5einst (BUCHJAHR, MONAT, Kontenrahmen) VALUES (2023, 12, 'SKR 49')
INSERT INTO F5einst (BUCHJAHR, MONAT, Kontenrahmen) VALUES (2024, 3, 'SKR 49')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 1000, 'Kasse', 'Sachkonto', NULL, 'ohne Steuer', NULL, NULL, 'K', 'E')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 1200, 'Kreissparkasse Auental', 'Sachkonto', NULL, 'ohne Steuer', 'Wahr', NULL, 'B', 'E')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 1210, 'Volksbank Auental', 'Sachkonto', NULL, 'ohne Steuer', 'Wahr', NULL, 'B', 'E')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 3220, 'Spenden', 'Sachkonto', NULL, 'ohne Steuer', NULL, NULL, NULL, 'E')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 4000, 'Mitgliedsbeiträge', 'Sachkonto', NULL, 'ohne Steuer', NULL, NULL, NULL, 'E')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 4010, 'Förderbeiträge', 'Sachkonto', NULL, 'ohne Steuer', NULL, NULL, NULL, 'E')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 6300, 'Hallenmiete', 'Sachkonto', NULL, 'ohne Steuer', NULL, NULL, NULL, 'A')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 8300, 'Erlöse Vereinsheim 7 %', 'Sachkonto', 1070, 'MehrwertSteuer', NULL, NULL, NULL, 'E')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 8400, 'Erlöse Werbung 19 %', 'Sachkonto', 1190, 'MehrwertSteuer', NULL, NULL, NULL, 'E')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 4900, 'Sportgeräte', 'Sachkonto', 1160, 'VorSteuer', NULL, NULL, NULL, 'A')
INSERT INTO F5kennz (BILANZ_GUV, KENNZAHLH, BEZEICHG) VALUES ('GUV', '1000', 'Ideeller Bereich')
INSERT INTO F5kennz (BILANZ_GUV, KENNZAHLH, BEZEICHG) VALUES ('GUV', '2000', 'Vermögensverwaltung')
INSERT INTO F5kennz (BILANZ_GUV, KENNZAHLH, BEZEICHG) VALUES ('BILANZ', '0100', 'Anlagevermögen')
INSERT INTO F5Kasses (Konto, Bezeichnung, KB, AktBelegNr) VALUES (1000, 'Kasse Geschäftsstelle', 'K', 57)
INSERT INTO F5Kasses (Konto, Bezeichnung, KB, AktBelegNr) VALUES (1200, 'Kreissparkasse', 'B', 112)
INSERT INTO F5Kasses (Konto, Bezeichnung, KB, AktBelegNr) VALUES (1210, 'Volksbank', 'B', 9)
INSERT INTO F5BuText (Nr, [Text], Konto, GegenKonto) VALUES (1, 'BEITRAG', 1200, 4000)
INSERT INTO F5BuText (Nr, [Text], Konto, GegenKonto) VALUES (2, 'SPENDE', 1200, 3220)
INSERT INTO F5BuText (Nr, [Text], Konto, GegenKonto) VALUES (3, 'AUFNAHMEGEBÜHREN', 1000, 4000)
INSERT INTO F5BuText (Nr, [Text], Konto, GegenKonto) VALUES (4, 'Hallenmiete Januar', 6300, 1200)
INSERT INTO F5BEW4 (BUCHJAHR, InterneNr, LfdNr, SUCHTEXT, DIALOG_STAP, DATUM, BELEGNR, KONTO, GEGENKONTO, SOLL, HABEN, [TEXT], KOST) VALUES (2024, 1, 1, 'BEITRAG', 'B', '20240201', 1, 1200, 4000, 120.0, 0.0, 'Beitrag Holzapfel 2024', 10)
INSERT INTO F5BEW4 (BUCHJAHR, InterneNr, LfdNr, SUCHTEXT, DIALOG_STAP, DATUM, BELEGNR, KONTO, GEGENKONTO, SOLL, HABEN, [TEXT], KOST) VALUES (2024, 2, 1, NULL, 'K', '20240205', 2, 1000, 8300, 0.0, 45.5, 'Vereinsheim Verkauf', 90)
INSERT INTO F5BEW4 (BUCHJAHR, InterneNr, LfdNr, SUCHTEXT, DIALOG_STAP, DATUM, BELEGNR, KONTO, GEGENKONTO, SOLL, HABEN, [TEXT], KOST) VALUES (2024, 3, 1, '', 'K', '20240206', 3, 6300, 1000, 80.0, 0.0, 'Hallenmiete Januar', 20)
INSERT INTO F5Bew4s (BUCHJAHR, Stapel, LfdNr, Datum, BelegNr, Konto, GegenKonto, Soll, Haben, BuchngsText, KoSt) VALUES (2024, 'Kassenbuch', 1, '20240205', 2, 1000, 8300, 45.5, 0.0, 'Vereinsheim Verkauf', 90)
INSERT INTO F5Bew4s (BUCHJAHR, Stapel, LfdNr, Datum, BelegNr, Konto, GegenKonto, Soll, Haben, BuchngsText, KoSt) VALUES (2024, 'Bankbuch', 2, '20240201', 1, 1200, 4000, 120.0, 0.0, 'Beitrag Holzapfel 2024', 10)
INSERT INTO F5Bew4s (BUCHJAHR, Stapel, LfdNr, Datum, BelegNr, Konto, GegenKonto, Soll, Haben, BuchngsText, KoSt) VALUES (2024, 'Kassenbuch', 3, '20240206', 3, 6300, 1000, 0.0, 80.004, 'Hallenmiete Januar', 20)
INSERT INTO F5BEW4SG (BUCHJAHR, Stapel, LfdNr, Datum, BelegNr, Konto, GegenKonto, Soll, Haben, BuchngsText, KoSt) VALUES (2024, 'Kassenbuch', 1, '20240205', 2, 1000, 8300, 45.5, 0.0, 'Vereinsheim Verkauf', 90)
INSERT INTO F5BEW4SG (BUCHJAHR, Stapel, LfdNr, Datum, BelegNr, Konto, GegenKonto, Soll, Haben, BuchngsText, KoSt) VALUES (2024, 'Bankbuch', 2, '20240201', 1, 1200, 4000, 120.0, 0.0, 'Beitrag Holzapfel 2024', 10)
INSERT INTO F5BEW4SG (BUCHJAHR, Stapel, LfdNr, Datum, BelegNr, Konto, GegenKonto, Soll, Haben, BuchngsText, KoSt) VALUES (2024, 'Kassenbuch', 3, '20240206', 3, 6300, 1000, 0.0, 80.004, 'Hallenmiete Januar', 20)
INSERT INTO F5BW4SGA (BUCHJAHR, Stapel, LfdNr, Datum, BelegNr, Konto, GegenKonto, Soll, Haben, BuchngsText, KoSt) VALUES (2024, 'Kassenbuch', 1, '20240205', 2, 1000, 8300, 45.5, 0.0, 'Vereinsheim Verkauf', 90)
INSERT INTO F5BW4SGA (BUCHJAHR, Stapel, LfdNr, Datum, BelegNr, Konto, GegenKonto, Soll, Haben, BuchngsText, KoSt) VALUES (2024, 'Bankbuch', 2, '20240201', 1, 1200, 4000, 120.0, 0.0, 'Beitrag Holzapfel 2024', 10)
INSERT INTO F5BW4SGA (BUCHJAHR, Stapel, LfdNr, Datum, BelegNr, Konto, GegenKonto, Soll, Haben, BuchngsText, KoSt) VALUES (2024, 'Kassenbuch', 3, '20240206', 3, 6300, 1000, 0.0, 80.004, 'Hallenmiete Januar', 20)
INSERT INTO F5Bw4sa (BUCHJAHR, Stapel, LfdNr, Datum, BelegNr, Konto, GegenKonto, Soll, Haben, BuchngsText, KoSt) VALUES (2024, 'Kassenbuch', 1, '20240205', 2, 1000, 8300, 45.5, 0.0, 'Vereinsheim Verkauf', 90)
INSERT INTO F5Bw4sa (BUCHJAHR, Stapel, LfdNr, Datum, BelegNr, Konto, GegenKonto, Soll, Haben, BuchngsText, KoSt) VALUES (2024, 'Bankbuch', 2, '20240201', 1, 1200, 4000, 120.0, 0.0, 'Beitrag Holzapfel 2024', 10)
INSERT INTO F5Bw4sa (BUCHJAHR, Stapel, LfdNr, Datum, BelegNr, Konto, GegenKonto, Soll, Haben, BuchngsText, KoSt) VALUES (2024, 'Kassenbuch', 3, '20240206', 3, 6300, 1000, 0.0, 80.004, 'Hallenmiete Januar', 20)
INSERT INTO F5Sicht (Benutzer, Ansicht, Spalten) VALUES ('KASSE', 'Journal', 'Datum;BelegNr;Konto;GegenKonto;Soll;Haben;Text')
INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('LSB Sachsen', '0012', 'Fußball', '12')
INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('LSB Sachsen', '0031', 'Leichtathletik', '31')
INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('LSB Sachsen', '0047', 'Turnen', '47')
INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('LSB Hessen', '0012', 'Fußball (alt)', '12')
INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('BLSV', ' 0098 ', 'Tischtennis', '29 ')
INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('LSB Sachsen', '12', 'Sächsischer Fußball-Verband')
INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('LSB Sachsen', '31', 'Leichtathletik-Verband Sachsen')
INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('LSB Sachsen', '47', 'Sächsischer Turnverband')
INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('LSB Hessen', '12', 'Fußballverband Hessen (alt)')
INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('BLSV', '29', ' Tischtennisverband')
INSERT INTO SportartenV (NUMMER, SPORTART, VerbandNr, KZ) VALUES ('0012', 'Fußball', '12', 'LSB Sachsen')
INSERT INTO SportartenV (NUMMER, SPORTART, VerbandNr, KZ) VALUES ('0031', 'Leichtathletik', '31', 'LSB Sachsen')
INSERT INTO SportartenV (NUMMER, SPORTART, VerbandNr, KZ) VALUES (' 0047', 'Turnen', '47 ', 'LSB Sachsen')
INSERT INTO AdrSArt (AdrNr, SArt, KZ, SPORTART, FACHVERBAN, VerbandNr, Eintritt, Austritt) VALUES (1, '0047', 'LSB Sachsen', 'Turnen', 'Sächsischer Turnverband', '47', '19950101', NULL)
INSERT INTO AdrSArt (AdrNr, SArt, KZ, SPORTART, FACHVERBAN, VerbandNr, Eintritt, Austritt) VALUES (2, '0012', 'LSB Sachsen', 'Fußball', 'Sächsischer Fußball-Verband', '12', '19880401', NULL)
INSERT INTO AdrSArt (AdrNr, SArt, KZ, SPORTART, FACHVERBAN, VerbandNr, Eintritt, Austritt) VALUES (3, '0031 ', 'LSB Sachsen', 'Leichtathletik', 'Leichtathletik-Verband Sachsen', ' 31', '20100901', NULL)
INSERT INTO AdrSArt (AdrNr, SArt, KZ, SPORTART, FACHVERBAN, VerbandNr, Eintritt, Austritt) VALUES (8, '0012', 'LSB Sachsen', 'Fußball', 'Sächsischer Fußball-Verband', '12', '20200301', NULL)
INSERT INTO W_Vorl (G_DATUM, BENUTZER, ADRNR, ZEIT, LfdNr, Datum, UhrZeit, Betreff, Erledigt) VALUES ('20240110', 'ADMIN', 1, '10:15:00', 1, '20240315', '19000101 09:05:00', 'Vorstandssitzung', 'N')
INSERT INTO W_Vorl (G_DATUM, BENUTZER, ADRNR, ZEIT, LfdNr, Datum, UhrZeit, Betreff, Erledigt) VALUES ('20240110', 'ADMIN', 2, '10:16:30', 2, '20240315', '19000101 09:05:00', 'Vorstandssitzung', 'N')
INSERT INTO W_Vorl (G_DATUM, BENUTZER, ADRNR, ZEIT, LfdNr, Datum, UhrZeit, Betreff, Erledigt) VALUES ('20240212', 'KASSE', 9, '08:00:00', 3, '20240301', '19000101 18:30:00', 'Rückruf Familienbeitrag', 'J')
INSERT INTO W_Vorl (G_DATUM, BENUTZER, ADRNR, ZEIT, LfdNr, Datum, UhrZeit, Betreff, Erledigt) VALUES ('20240212', 'KASSE', 0, '08:05:00', 4, NULL, NULL, 'Kassenprüfung vorbereiten', 'N')
INSERT INTO RECHN (RechNummer, FORM_ART, Datum, KUNDE, Jahr, Zeitraum, Offen, Betreff, ArtikelNr_1, Anzahl_1, Text1_1, Text2_1, Netto_1, MwSt_1, MwSt_Bet_1, Brutto_1, Konto1, KoSt1, Text1_2, Text2_2, Brutto_2, Gesamt_Netto, Gesamt_Brutto) VALUES (1, 'Rechnung', '20240105', 10, 2024, 1, 'N', 'Bandenwerbung 2024', 'W01', 1.0, 'Bandenwerbung Sportplatz', 'Saison 2024', 500.0, 19.0, 95.0, 595.0, 8400, '90', NULL, NULL, NULL, 500.0, 595.0)
INSERT INTO RECHN (RechNummer, FORM_ART, Datum, KUNDE, Jahr, Zeitraum, Offen, Betreff, ArtikelNr_1, Anzahl_1, Text1_1, Text2_1, Netto_1, MwSt_1, MwSt_Bet_1, Brutto_1, Konto1, KoSt1, Text1_2, Text2_2, Brutto_2, Gesamt_Netto, Gesamt_Brutto) VALUES (2, 'Rechnung', '20240110', 5, 2024, 1, 'J', 'Förderbeitrag', 'F01', 1.0, 'Förderbeitrag 1. Quartal', NULL, 40.0, 0.0, 0.0, 40.0, 4010, '90', NULL, NULL, NULL, 40.0, 40.0)
INSERT INTO RECHN (RechNummer, FORM_ART, Datum, KUNDE, Jahr, Zeitraum, Offen, Betreff, ArtikelNr_1, Anzahl_1, Text1_1, Text2_1, Netto_1, MwSt_1, MwSt_Bet_1, Brutto_1, Konto1, KoSt1, Text1_2, Text2_2, Brutto_2, Gesamt_Netto, Gesamt_Brutto) VALUES (3, 'Rechnung', '20240301', 10, 2024, 3, 'J', 'Trikotwerbung', 'W02', 2.0, 'Trikotwerbung Herren', 'Trikotsatz Heim und Auswärts', 800.0, 19.0, 152.0, 952.0, 8400, '10', 'Aufdruck Rückennummern', NULL, 0.0, 800.0, 952.0)
INSERT INTO RECHN (RechNummer, FORM_ART, Datum, KUNDE, Jahr, Zeitraum, Offen, Betreff, ArtikelNr_1, Anzahl_1, Text1_1, Text2_1, Netto_1, MwSt_1, MwSt_Bet_1, Brutto_1, Konto1, KoSt1, Text1_2, Text2_2, Brutto_2, Gesamt_Netto, Gesamt_Brutto) VALUES (1, 'Angebot', '20231120', 10, 2023, 11, 'N', 'Angebot Werbung 2024', 'W01', 1.0, 'Bandenwerbung Sportplatz', NULL, 500.0, 19.0, 95.0, 595.0, 8400, '90', NULL, NULL, NULL, 500.0, 595.0)
INSERT INTO d_blz (BLZ, LfdNr, BANK, ORT) VALUES ('51352038', 1, 'Sparkasse Birkenhain', 'Birkenhain')
INSERT INTO d_blz (BLZ, LfdNr, BANK, ORT) VALUES ('51390777', 1, 'Raiffeisenbank Wiesengrund', 'Wiesengrund')
INSERT INTO d_blz (BLZ, LfdNr, BANK, ORT) VALUES ('86052290', 1, 'Kreissparkasse Auental', 'Auental')
INSERT INTO d_blz (BLZ, LfdNr, BANK, ORT) VALUES ('86055417', 1, 'Stadtsparkasse Lindenfeld', 'Lindenfeld')
INSERT INTO d_blz (BLZ, LfdNr, BANK, ORT) VALUES ('86069211', 1, 'Volksbank Auental eG', 'Auental')
INSERT INTO d_blz (BLZ, LfdNr, BANK, ORT) VALUES ('86055417', 1, 'Stadtsparkasse Lindenfeld', 'Auental')
INSERT INTO d_orte (Nr, PLZ, Ort) VALUES (1, '04779', 'Lindenfeld')
INSERT INTO d_orte (Nr, PLZ, Ort) VALUES (2, '04780', 'Auental')
INSERT INTO d_str (Nr, PLZ, Ort, Strasse) VALUES (1, '04779', 'Lindenfeld', 'Am Mühlgraben')
INSERT INTO d_str (Nr, PLZ, Ort, Strasse) VALUES (2, '04779', 'Lindenfeld', 'Lindenallee')
INSERT INTO d_str (Nr, PLZ, Ort, Strasse) VALUES (3, '04780', 'Auental', 'Uferweg')
INSERT INTO Doomy (Dummy) VALUES ('X')
GO

USE Norvan002
GO

-- Tenant 2: a small canoe club; no sports of its own yet, tax keys 19 and 1190 side by side.
INSERT INTO Mandstam (MandNr, Name1, Name2, Strasse, PLZ, Ort, Telefon, Steuernummer, Bank1, Konto1, BLZ1, Fibukonto1) VALUES (2, 'Kanu-Club Wiesengrund e.V.', NULL, 'Bootshausweg 1', '36999', 'Wiesengrund', '06641 555300', '018/250/77702', 'Sparkasse Birkenhain', '20817', '51352038', 1200)
INSERT INTO EINST (Nr, LIFERNR, ANGEBNR, RECHNR, MwStSatz, Waehrung, Sicherungspfad) VALUES (1, 1, 1, 1, 19.0, 'EUR', NULL)
INSERT INTO PASSDB (Nr, Datenbank, Programmversion) VALUES (1, 'Norvan002', '19.2')
INSERT INTO PASS (BENUTZER, Name, Passwort, Gruppe) VALUES ('ADMIN', 'Vorstand', NULL, 'Admin')
INSERT INTO PASS (BENUTZER, Name, Passwort, Gruppe) VALUES ('BOOTSWART', 'Bootswart', NULL, 'Mitglieder')
INSERT INTO Adresse (AdrNr, MitglNr, Anrede, Vorname, Name, Strasse, LandISO, PLZ, Ort, Vorwahl, Telefon1, Telefon3, Geburtsdatum, Funktion, Eintritt, Zahlungsart, Bankname, BLZ, KontoNr, IBAN, BIC) VALUES (1, 'K-01', 'Frau', 'Lena', 'Fährmann', 'Am Wehr 4', 'DE', '36999', 'Wiesengrund', '06641', '555301', 'lena.faehrmann@example.org', '19880412', 'Vorsitzende', '20150401', 'L', 'Sparkasse Birkenhain', '51352038', '4450102', 'DE06513520380004450102', 'SPBHDE51XXX')
INSERT INTO Adresse (AdrNr, MitglNr, Anrede, Vorname, Name, Strasse, LandISO, PLZ, Ort, Vorwahl, Telefon1, Telefon3, Geburtsdatum, Funktion, Eintritt, Zahlungsart, Bankname, BLZ, KontoNr, IBAN, BIC) VALUES (2, 'K-02', 'Herr', 'Ole', 'Paddenberg', 'Flussgasse 11', 'DE', '36999', 'Wiesengrund', '06641', '555302', NULL, '19930830', 'Bootswart', '20150401', 'L', 'Raiffeisenbank Wiesengrund', '51390777', '9088123', 'DE50513907770009088123', 'GENWDE51XXX')
INSERT INTO Adresse (AdrNr, MitglNr, Anrede, Vorname, Name, Strasse, LandISO, PLZ, Ort, Vorwahl, Telefon1, Telefon3, Geburtsdatum, Funktion, Eintritt, Zahlungsart, Bankname, BLZ, KontoNr, IBAN, BIC) VALUES (3, NULL, 'Herr', 'Emil', 'Strömer', 'Schilfweg 6', 'DE', '36998', 'Erlenbach', NULL, '06641 555303', NULL, '20010105', NULL, '20150401', 'L', 'Raiffeisenbank Wiesengrund', '51390777', '1200456', 'DE67513907770001200456', 'GENWDE51XXX')
INSERT INTO Adresse (AdrNr, MitglNr, Anrede, Vorname, Name, Strasse, LandISO, PLZ, Ort, Vorwahl, Telefon1, Telefon3, Geburtsdatum, Funktion, Eintritt, Zahlungsart, Bankname, BLZ, KontoNr, IBAN, BIC) VALUES (4, 'K-04', 'Frau', 'Johanna', 'Ufermann', 'Am Wehr 9', 'DE', '36999', 'Wiesengrund', '06641', '555304', NULL, '19760221', NULL, '20150401', 'U', NULL, NULL, NULL, NULL, NULL)
INSERT INTO Mgart (Art, Bezeichnung, Betrag, Sollstellung, Konto) VALUES (1, 'Aktive', 90.0, 'jährlich', 4000)
INSERT INTO Mgart (Art, Bezeichnung, Betrag, Sollstellung, Konto) VALUES (2, 'Passive', 30.0, 'jährlich', 4000)
INSERT INTO MgVert (AdrNr, VertragNr, Art, ArtName, Sollstellung, VertragBegin, Betrag) VALUES (1, '1', 1, 'Aktive', 'jährlich', '20150401', 90.0)
INSERT INTO MgVert (AdrNr, VertragNr, Art, ArtName, Sollstellung, VertragBegin, Betrag) VALUES (2, '1', 1, 'Aktive', 'jährlich', '20150401', 90.0)
INSERT INTO MgVert (AdrNr, VertragNr, Art, ArtName, Sollstellung, VertragBegin, Betrag) VALUES (3, '1', 1, 'Aktive', 'jährlich', '20210401', 90.0)
INSERT INTO MgVert (AdrNr, VertragNr, Art, ArtName, Sollstellung, VertragBegin, Betrag) VALUES (4, '1', 2, 'Passive', 'jährlich', '20150401', 30.0)
INSERT INTO MgSolln (AdrNr, VertragNr, Jahr, Monat, Art, ArtName, Betrag, Offen) VALUES (1, '1', 2024, 1, 1, 'Aktive', 90.0, 'N')
INSERT INTO MgSolln (AdrNr, VertragNr, Jahr, Monat, Art, ArtName, Betrag, Offen) VALUES (4, '1', 2024, 1, 2, 'Passive', 30.0, 'J')
INSERT INTO F5Dat (STEUERSCHL, MWSTKTO, VORST_KTO, BFG_BASIS, BFB_GGKTO, BEG) VALUES (0, NULL, NULL, 0, 0, 'ohne')
INSERT INTO F5Dat (STEUERSCHL, MWSTKTO, VORST_KTO, BFG_BASIS, BFB_GGKTO, BEG) VALUES (19, 3806, 1576, 0, 0, '19%')
INSERT INTO F5Dat (STEUERSCHL, MWSTKTO, VORST_KTO, BFG_BASIS, BFB_GGKTO, BEG) VALUES (1190, 3806, 1576, 0, 0, 'alt')
INSERT INTO F5Dat (STEUERSCHL, MWSTKTO, VORST_KTO, BFG_BASIS, BFB_GGKTO, BEG) VALUES (1070, 3801, 1571, 0, 0, '7%')
INSERT INTO F5einst (BUCHJAHR, MONAT, Kontenrahmen) VALUES (2024, 1, 'SKR 49')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 1000, 'Kasse', 'Sachkonto', NULL, 'ohne Steuer', NULL, NULL, 'K', 'E')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 1200, 'Sparkasse Birkenhain', 'Sachkonto', NULL, 'ohne Steuer', 'Wahr', NULL, 'B', 'E')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 3220, 'Spenden', 'Sachkonto', NULL, 'ohne Steuer', NULL, NULL, NULL, 'E')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 4000, 'Mitgliedsbeiträge', 'Sachkonto', NULL, 'ohne Steuer', NULL, NULL, NULL, 'E')
INSERT INTO F5Kont (BUCHJAHR, KONTONR, BEZEICHG, KTOART, STSCHL, START, Bank, Spende, KB, EINAUS) VALUES (2024, 8400, 'Bootsverleih 19 %', 'Sachkonto', 1190, 'MehrwertSteuer', NULL, NULL, NULL, 'E')
INSERT INTO F5Kasses (Konto, Bezeichnung, KB, AktBelegNr) VALUES (1000, 'Bootshauskasse', 'K', 12)
INSERT INTO F6KOST (KoSt, Bezeichnung, Verantwortlich) VALUES (10, 'Bootshaus', NULL)
INSERT INTO F6KOST (KoSt, Bezeichnung, Verantwortlich) VALUES (20, 'Wanderfahrten', NULL)
INSERT INTO F5BuText (Nr, [Text], Konto, GegenKonto) VALUES (1, 'BEITRAG', 1200, 4000)
INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('LSB Sachsen', '0012', 'Fußball', '12')
INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('LSB Sachsen', '0031', 'Leichtathletik', '31')
INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('LSB Sachsen', '0047', 'Turnen', '47')
INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('LSB Hessen', '0012', 'Fußball (alt)', '12')
INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('BLSV', ' 0098 ', 'Tischtennis', '29 ')
INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('LSB Sachsen', '12', 'Sächsischer Fußball-Verband')
INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('LSB Sachsen', '31', 'Leichtathletik-Verband Sachsen')
INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('LSB Sachsen', '47', 'Sächsischer Turnverband')
INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('LSB Hessen', '12', 'Fußballverband Hessen (alt)')
INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('BLSV', '29', ' Tischtennisverband')
INSERT INTO W_Vorl (G_DATUM, BENUTZER, ADRNR, ZEIT, LfdNr, Datum, UhrZeit, Betreff, Erledigt) VALUES ('20240301', 'ADMIN', 0, '12:00:00', 1, '20240420', '19000101 10:00:00', 'Anpaddeln', 'N')
INSERT INTO RECHN (RechNummer, FORM_ART, Datum, KUNDE, Jahr, Zeitraum, Offen, Betreff, ArtikelNr_1, Anzahl_1, Text1_1, Text2_1, Netto_1, MwSt_1, MwSt_Bet_1, Brutto_1, Konto1, KoSt1, Text1_2, Text2_2, Brutto_2, Gesamt_Netto, Gesamt_Brutto) VALUES (1, 'Lieferschein', '20240402', 2, 2024, 4, 'N', 'Ausgabe Leihboote', 'B01', 2.0, 'Leihboot Zweier-Kajak', NULL, 0.0, 0.0, 0.0, 0.0, NULL, NULL, NULL, NULL, NULL, 0.0, 0.0)
INSERT INTO d_orte (Nr, PLZ, Ort) VALUES (1, '36999', 'Wiesengrund')
INSERT INTO d_str (Nr, PLZ, Ort, Strasse) VALUES (1, '36999', 'Wiesengrund', 'Am Wehr')
GO

USE NorvanTMP1
GO

-- Temporary database: invoices being prepared.
INSERT INTO RgTmp (Benutzer, LfdNr, AdrNr, RgNr, Tekst1, Betrag) VALUES ('KASSE', 1, 5, 2, 'Zahlungserinnerung Förderbeitrag 1. Quartal 2024', 40.0)
INSERT INTO Rechtmp (Benutzer, RechNummer, KUNDE, Datum, Text1_1, Text2_1, Brutto_1) VALUES ('KASSE', 4, 10, '20240401', 'Bandenwerbung Sportplatz', 'Saison 2025', 595.0)
INSERT INTO Rechntmp (Benutzer, RechNummer, FORM_ART, KUNDE, Datum, Text1_1, Anzahl_1, Brutto_1, Text1_2, Anzahl_2, Brutto_2) VALUES ('KASSE', 4, 'Rechnung', 10, '20240401', 'Bandenwerbung Sportplatz', 1.0, 595.0, 'Anzeige Festschrift', 1.0, 119.0)
GO

USE Lagerwelt
GO

-- A database of another product on the same server; the updater must leave it alone.
CREATE TABLE dbo.Artikel (
    ArtikelNr   varchar(20) NOT NULL,
    Bezeichnung varchar(80) NULL,
    Bestand     int NULL,
    Lagerort    varchar(20) NULL,
    CONSTRAINT PK_Artikel PRIMARY KEY (ArtikelNr)
)
GO

-- Suppliers; same table name as in the club product, different layout.
CREATE TABLE dbo.Adresse (
    LiefNr  int NOT NULL,
    Firma   varchar(80) NULL,
    Ort     varchar(40) NULL,
    CONSTRAINT PK_Adresse PRIMARY KEY (LiefNr)
)
GO

INSERT INTO Artikel (ArtikelNr, Bezeichnung, Bestand, Lagerort) VALUES ('A-1000', 'Schrauben M6 x 40, Karton', 120, 'R01-03')
INSERT INTO Artikel (ArtikelNr, Bezeichnung, Bestand, Lagerort) VALUES ('A-1001', 'Dübel 8 mm, Beutel', 75, 'R01-04')
INSERT INTO Adresse (LiefNr, Firma, Ort) VALUES (1, 'Beispiel Befestigungstechnik KG', 'Nordstadt')
GO
