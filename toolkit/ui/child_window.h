// The base of every window of the program.
//
// A window has a name (its registry key, such as "frm房源信息"), a caption,
// a tag text that callers use to hand values over, an optional status bar
// with the user's name, department and post and the live date and time, and
// the classic life cycle: Form_Load when it is loaded, QueryUnload (which may
// cancel) and Unload when it closes. It is shown inside the main window's MDI
// area or modally.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

class ChildWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ChildWindow(const QString& windowName, QWidget* parent = nullptr);
  ~ChildWindow() override;

  const QString& windowName() const { return windowName_; }
  QString Caption() const { return windowTitle(); }
  void setCaption(const QString& c) { setWindowTitle(c); }

  // The window's tag (hand-over text of callers).
  QString Tag;

  // Controls go into body(); the status bar, when asked for, sits below it.
  QWidget* body() const { return body_; }

  // Adds the standard status bar: the given caption panels, then the user's
  // name, department and post, then the date and the time (kept current).
  void addSessionStatusBar(const QStringList& captionPanels = {});
  // Adds a status bar laid out panel by panel. A panel text "{姓名}",
  // "{部门}" or "{岗位}" shows the user's name, department or post; "{日期}"
  // and "{时间}" the live date and time; any other text stands as it is.
  // Example, the nine panels of the register windows:
  //   {"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"}
  void addStatusBarPanels(const QStringList& panels);
  // Text of any panel of a bar made by addStatusBarPanels (0-based).
  QString panelText(int index) const;
  void setPanelText(int index, const QString& text);
  QStatusBar* statusBar() const { return statusBar_; }
  // Sets the text of a caption panel (0-based, in the order given above).
  void setStatusPanel(int index, const QString& text);
  QString statusPanel(int index) const;

  // Life cycle, named as the windows' handlers are.
  virtual void Form_Load() {}
  virtual void QueryUnload(bool& cancel) { Q_UNUSED(cancel); }
  virtual void Unload() {}

  // Closes the window (Unload Me). Returns false when QueryUnload cancelled.
  bool closeWindow();

  // Shows the window modally and returns when it has closed.
  void showModal();
  bool isModal() const { return modal_; }
  bool isLoaded() const { return loaded_; }
  void markLoaded() { loaded_ = true; }

  // Centres the window in the main window (or the screen). A window that
  // centres itself while it loads stays centred when it first opens.
  void centreInMainWindow();

  // The size the window asks for when it first opens: the size it was given,
  // else the size its contents need; never below its layout's minimum.
  QSize firstSize() const;
  // Gives a window of the MDI work area its first geometry: its first size,
  // bounded by the work area, wholly inside the area (centred when it centres
  // itself, else cascading below the windows already open there). Contents
  // that cannot shrink to the area scroll inside it.
  void placeInWorkArea();
  // Once shown (when styles have given every control its final size): grows
  // the window to its layout's minimum where that fits and keeps it inside
  // the work area.
  void keepInWorkArea();

  // Where the status bar takes the user's name, department and post from.
  static void setSessionInfoProvider(std::function<QStringList()> p);

 Q_SIGNALS:
  void closed();

 protected:
  void closeEvent(QCloseEvent* e) override;
  // Whether an activation change makes the window active again the way a
  // form is activated: when it has become the active window, is visible, and
  // does not merely come back from a message box it raised (a message box is
  // no form; the window keeps its state across it). Call it for every
  // ActivationChange, so that the way out is recorded too.
  bool isFormActivation(QEvent* e);

 private:
  void refreshClock();
  QString windowName_;
  QWidget* body_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  std::vector<QLabel*> captionPanels_;
  std::vector<QLabel*> panels_;
  QLabel* datePanel_ = nullptr;
  QLabel* timePanel_ = nullptr;
  QTimer* clock_ = nullptr;
  bool modal_ = false;
  bool loaded_ = false;
  bool unloading_ = false;
  bool leftForMessageBox_ = false;
  bool centred_ = false;
};
