-- Loops a routine could enter again from inside themselves: a SELECT or
-- SELECT_SQL loop keeps one request block and one cursor for the loop in
-- the function's instance, so a subroutine executed inside the loop that
-- executes the loop's own subroutine again is refused at the loop's line.
INSERT INTO QV_MSG (MSGFIL, MSGID, MSGLNG, MSGSEV, MSGSUB, MSGTXT) VALUES
  ('DC@F23', 'PRC1441', 'ENG', 'F', '10,10',
   'The &1 loop of subroutine &2 executes a subroutine that executes &2 again while the loop is open; a loop keeps one cursor and cannot be entered again from inside itself.');
