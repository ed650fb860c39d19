-- Demo server for a real SQL Server, in sqlcmd mode:
--     sqlcmd -S <server> -E -f 65001 -i demo.sql        (run from this folder)
-- It loads the demo exactly as the simulator's demo loader does:
-- the databases, the base schema in each product database, then the rows.
-- (:r is sqlcmd's include; the scripts it names are plain T-SQL.)

:r demo_databases.sql
USE Norvan