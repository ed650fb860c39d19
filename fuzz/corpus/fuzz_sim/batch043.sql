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