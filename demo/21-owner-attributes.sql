-- Owner attributes beside 机构业主, with colours from the window's palette
-- (red + 256 × green + 65536 × blue).
INSERT INTO 业主属性 (编号, 性质, 颜色, LSH) VALUES ('S-0002', '个人业主', 12648384, 2);
INSERT INTO 业主属性 (编号, 性质, 颜色, LSH) VALUES ('S-0003', '投资业主', 16777088, 3);
