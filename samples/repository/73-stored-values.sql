-- Messages of the generator about stored values that cannot reach a
-- generated file as they stand: two names that become one identifier,
-- and a text the file's place cannot hold in any form.
INSERT INTO QV_MSG (MSGFIL, MSGID, MSGLNG, MSGSEV, MSGSUB, MSGTXT) VALUES
  ('DC@F23', 'PRC1253', 'ENG', 'F', '50,50,32',
   'The names &1 and &2 both become the identifier &3 in the generated code; rename one of them. No program is generated.'),
  ('DC@F23', 'PRC1254', 'ENG', 'F', '20,72,40',
   '&1 "&2" cannot be written into &3; change the text. No program is generated.');
