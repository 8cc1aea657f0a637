-- Two formats kept in files for 收款通知打印 (hidden menu item 付款通知单 of
-- 收费管理): 收款通知单 by charge-item code (rent, management fee, garbage
-- removal and parking; its layout 收款通知单Print.INI, its paper
-- 收款通知单.INI and its detail footer 收款通知单明细清单尾部.INI) and
-- 能耗收款通知单 by display name (能耗费, 电费; 能耗收款通知单Print.INI and
-- 能耗收款通知单.INI). Neither has layout rows in the database. The due
-- contracts and open rows of office 01 are those of the payment notices.
INSERT INTO 通知单类型 (ID, 类型名称, 按显示名) VALUES (65, '收款通知单', 0);
INSERT INTO 通知单类型 (ID, 类型名称, 按显示名) VALUES (66, '能耗收款通知单', 1);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('收款通知单', '01', 0);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('收款通知单', '02', 0);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('收款通知单', '09', 0);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('收款通知单', '06', 0);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('能耗收款通知单', '能耗费', 0);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('能耗收款通知单', '电费', 0);
