-- Departments granted beyond the employees' own posts: 李华 (商管一部) also
-- works for 财务部 under the scenario dede, granted by 张明.
INSERT INTO 授权部门 (工号, 部门代号, 部门名称, CzyDH, Updatedate, 应用编号, 应用名称) VALUES ('1002', 'D02', '财务部', '1001', '2024-01-02 09:00:00', '02', 'dede');
