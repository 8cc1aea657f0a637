-- Two notice formats whose layouts are kept only in their files in the data
-- folder, as the older designer 收款通知单格式设置 keeps them: 物业收款通知单 by
-- display name (物业费 with its detail list, 空调费) and 租金收款通知单 per
-- charge item (01 租金, 02 物业管理费); both used by 商管一部. The layouts are
-- 物业收款通知单.INI / 物业收款通知单Print.INI and 租金收款通知单.INI /
-- 租金收款通知单Print.INI under demo/files.
INSERT INTO 通知单类型 (ID, 类型名称, 按显示名) VALUES (76, '物业收款通知单', 1);
INSERT INTO 通知单类型 (ID, 类型名称, 按显示名) VALUES (77, '租金收款通知单', 0);

INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('物业收款通知单', '物业费', 1);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('物业收款通知单', '空调费', 0);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('租金收款通知单', '01', 0);
INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('租金收款通知单', '02', 0);

INSERT INTO 通知单使用部门设置 (通知单类型ID, 部门代号, 部门名称, 设置日期, CzyDH, 现行部门代号) VALUES (76, 'D01', '商管一部', '2024-01-01 00:00:00', '1001', 'D01');
INSERT INTO 通知单使用部门设置 (通知单类型ID, 部门代号, 部门名称, 设置日期, CzyDH, 现行部门代号) VALUES (77, 'D01', '商管一部', '2024-01-01 00:00:00', '1001', 'D01');
