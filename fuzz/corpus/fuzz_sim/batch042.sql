-- Demo server, step 1 of 3: the databases.
--
-- Loading order (the demo loader and the data tests follow it exactly):
--   1. this script (demo_databases.sql), as one script;
--   2. for every database whose upper-cased name begins with NORVAN:
--        "USE <name>", a GO line, then the whole of base_schema.sql,
--        or of base_schema_tmp.sql when the name begins with NORVANTMP;
--      in the order Norvan, Norvan001, Norvan002, NorvanTMP1;
--   3. demo_rows.sql, as one script (it switches databases with USE itself).
-- Lagerwelt belongs to another product; it gets neither base schema, and
-- demo_rows.sql creates its own two tables.

CREATE DATABASE Norvan