INSERT INTO Artikel (ArtikelNr, Bezeichnung, Bestand, Lagerort) VALUES ('A-1000', 'Schrauben M6 x 40, Karton', 120, 'R01-03')
INSERT INTO Artikel (ArtikelNr, Bezeichnung, Bestand, Lagerort) VALUES ('A-1001', 'Dübel 8 mm, Beutel', 75, 'R01-04')
INSERT INTO Adresse (LiefNr, Firma, Ort) VALUES (1, 'Beispiel Befestigungstechnik KG', 'Nordstadt')