-- Customer attributes with their colours (red + 256 × green + 65536 × blue, from the window's palette).
INSERT INTO 客户属性 (编号, 性质, 颜色, LSH) VALUES ('S-0001', '普通客户', 12632319, 1);
INSERT INTO 客户属性 (编号, 性质, 颜色, LSH) VALUES ('S-0002', '重点客户', 12648384, 2);
INSERT INTO 客户属性 (编号, 性质, 颜色, LSH) VALUES ('S-0003', '连锁品牌', 16777152, 3);
INSERT INTO 客户属性 (编号, 性质, 颜色, LSH) VALUES ('S-0004', '欠费关注', 33023, 4);
