-- Water (水费) billed by used quantity for two contracts of 晴廊中心 (office
-- 01): 晴廊云帆软件 (HT2025-0009, 4.5 a ton with a 10 % 能耗费 surcharge) and
-- 晴廊云帆软件's B座103 lease (HT2025-0003, 6 a ton). Last month's quantities
-- are saved and wait for 生成应收帐; this month's are still to be typed in.
INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, 按抄见数, 单价, 计量单位, 附加费项目代号, 附加费项目名称, 附加费费率, 计费间隔, 计费日期, 账期) VALUES ('HT2025-0009', '05', '水费', '{today-400}', '{today+330}', 0, 1, 0, 0, 4.5, '吨', '10', '能耗费', 10, 1, 1, 10);
INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, 按抄见数, 单价, 计量单位, 计费间隔, 计费日期, 账期) VALUES ('HT2025-0003', '05', '水费', '{today-345}', '{today+20}', 0, 1, 0, 0, 6, '吨', 1, 1, 10);
INSERT INTO 使用数量信息 (合同编号, 收费项目代号, 应收年月, 数量, 输入日期, 单价, 应收, 附加费收费项目代号, 附加费费率, 附加费, 单据生成) VALUES ('HT2025-0009', '05', substr('{today-30}', 1, 4) || substr('{today-30}', 6, 2), 36.5, '{today-30}', 4.5, 164.25, '10', 10, 16.425, 0);
INSERT INTO 使用数量信息 (合同编号, 收费项目代号, 应收年月, 数量, 输入日期, 单价, 应收, 单据生成) VALUES ('HT2025-0003', '05', substr('{today-30}', 1, 4) || substr('{today-30}', 6, 2), 12.25, '{today-30}', 6, 73.50, 0);
