-- The function RUNSPV of the process DEMORUN (68-run-samples.sql), run by
-- the tests under the test run time: VALUECHECK and RANGECHECK lists of
-- fifty entries with *BLANK, *ZERO, *HIVAL and *LOVAL among them, on a
-- character, a packed and a signed field (the special values have entries
-- of their own, shaped as the field) and on a whole number of two bytes
-- (the special value is tested apart, in a condition).
INSERT INTO QV_F23 (X23P_I, X23MOD, X23FMT, X23SP1, X23SQL, X23APM) VALUES
  ('DEM', 'DEMORUN', 'RUNSPV', '', 'N', 'Y');

INSERT INTO QV_F67 (X67P_I, X67MOD, X67FMT, X67PLN, X67DES) VALUES
  ('DEM', 'DEMORUN', 'RUNSPV', 'ENG', 'Codes and amounts against long lists');
