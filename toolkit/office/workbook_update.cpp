// Adding or replacing sheets of an existing .xlsx package (part of the office
// module; see workbook_update.h).
#include "toolkit/office/office_files.h"
#include "toolkit/office/output_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <unordered_map>
#include <zip.h>

namespace office {

namespace {

// Part names are written as in the zip directory: no leading slash.

const char* const kRelationshipsNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* const kPackageRelsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
const char* const kSpreadsheetNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const kRelsContentType = "application/vnd.openxmlformats-package.relationships+xml";
const char* const kContentTypesPart = "[Content_Types].xml";

// Whitespace-only text is kept (a cell text of one blank, the indentation of
// a part) and attribute values are taken as they stand.
constexpr unsigned kParse = (pugi::parse_full | pugi::parse_ws_pcdata) & ~pugi::parse_wconv_attribute;

// A failure inside the update; its text becomes the caller's `error`.
struct Failure {
  QString why;
};
[[noreturn]] void fail(const QString& why) { throw Failure{why}; }

// ---- XML --------------------------------------------------------------------

struct ByteWriter : pugi::xml_writer {
  QByteArray data;
  void write(const void* d, size_t size) override { data.append(static_cast<const char*>(d), qsizetype(size)); }
};

void load(pugi::xml_document& doc, const QByteArray& bytes, const QString& part) {
  pugi::xml_parse_result r = doc.load_buffer(bytes.constData(), size_t(bytes.size()), kParse, pugi::encoding_auto);
  if (!r) fail(QStringLiteral("%1 不是有效的XML: %2").arg(part, QString::fromUtf8(r.description())));
  // Saved back as UTF-8, so the declaration must say so.
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_declaration && n.attribute("encoding")) n.attribute("encoding").set_value("UTF-8");
}

QByteArray bytesOf(const pugi::xml_document& doc) {
  ByteWriter w;
  doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return w.data;
}

void newDocument(pugi::xml_document& doc, const char* root, const char* ns) {
  doc.reset();
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version").set_value("1.0");
  decl.append_attribute("encoding").set_value("UTF-8");
  decl.append_attribute("standalone").set_value("yes");
  doc.append_child(root).append_attribute("xmlns").set_value(ns);
}

const char* localName(const pugi::xml_node& n) {
  const char* colon = std::strchr(n.name(), ':');
  return colon ? colon + 1 : n.name();
}

std::string prefixOf(const pugi::xml_node& n) {
  const std::string name = n.name();
  const auto colon = name.find(':');
  return colon == std::string::npos ? std::string() : name.substr(0, colon + 1);
}

bool named(const pugi::xml_node& n, const char* local) {
  return n.type() == pugi::node_element && std::strcmp(localName(n), local) == 0;
}

pugi::xml_node child(const pugi::xml_node& parent, const char* local) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (named(c, local)) return c;
  return {};
}

std::vector<pugi::xml_node> children(const pugi::xml_node& parent, const char* local = nullptr) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && (!local || std::strcmp(localName(c), local) == 0)) out.push_back(c);
  return out;
}

// The namespace of an element, from the declarations on it and above it.
std::string namespaceOf(const pugi::xml_node& n) {
  const std::string prefix = prefixOf(n);
  const std::string attr = prefix.empty() ? "xmlns" : "xmlns:" + prefix.substr(0, prefix.size() - 1);
  for (pugi::xml_node p = n; p; p = p.parent())
    if (pugi::xml_attribute a = p.attribute(attr.c_str())) return a.value();
  return {};
}

// A new child element in the parent's namespace, placed where the schema's
// sequence `order` (local names) wants it among the children already there.
pugi::xml_node insertInOrder(pugi::xml_node parent, const char* local, std::initializer_list<const char*> order) {
  const std::string name = prefixOf(parent) + local;
  bool after = false;
  for (const char* o : order) {
    if (after) {
      if (pugi::xml_node next = child(parent, o)) return parent.insert_child_before(name.c_str(), next);
    }
    if (std::strcmp(o, local) == 0) after = true;
  }
  return parent.append_child(name.c_str());
}

// Elements and attributes as text, without prefixes and blank text: two
// nodes that say the same thing give the same key.
void canonical(const pugi::xml_node& n, std::string& out) {
  if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
    const std::string text = n.value();
    if (text.find_first_not_of(" \t\r\n") != std::string::npos) out += '"' + text + '"';
    return;
  }
  if (n.type() != pugi::node_element) return;
  out += '<';
  out += localName(n);
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
    out += ' ';
    out += a.name();
    out += "=\"";
    out += a.value();
    out += '"';
  }
  out += '>';
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) canonical(c, out);
  out += "</>";
}

std::string canonical(const pugi::xml_node& n) {
  std::string out;
  canonical(n, out);
  return out;
}

// Renames the elements of `n` (and below) written with prefix `from` to
// prefix `to` ("" or "x:").
void reprefix(pugi::xml_node n, const std::string& from, const std::string& to) {
  if (n.type() != pugi::node_element) return;
  if (from != to && prefixOf(n) == from) n.set_name((to + localName(n)).c_str());
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) reprefix(c, from, to);
}

// ---- part names ----------------------------------------------------------

QString folderOf(const QString& part) { return part.left(part.lastIndexOf('/') + 1); }

QString relsOf(const QString& part) {
  const QString folder = folderOf(part);
  return folder + QStringLiteral("_rels/") + part.mid(folder.size()) + QStringLiteral(".rels");
}

// The part whose relationships a ".rels" part holds ("" for the package).
std::optional<QString> ownerOfRels(const QString& rels) {
  static const QRegularExpression re(QStringLiteral("^(.*/)?_rels/([^/]*)\\.rels$"),
                                     QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(rels);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1) + m.captured(2);
}

QString resolveTarget(const QString& owner, const QString& target) {
  QString t = QUrl::fromPercentEncoding(target.toUtf8());
  t.replace('\\', '/');
  if (const qsizetype hash = t.indexOf('#'); hash >= 0) t.truncate(hash);
  QStringList segments;
  if (!t.startsWith('/')) segments = folderOf(owner).split('/', Qt::SkipEmptyParts);
  for (const QString& s : t.split('/', Qt::SkipEmptyParts)) {
    if (s == QLatin1String(".")) continue;
    if (s == QLatin1String("..")) {
      if (!segments.isEmpty()) segments.removeLast();
      continue;
    }
    segments << s;
  }
  return segments.join('/');
}

QString relativeTarget(const QString& owner, const QString& part) {
  const QStringList from = folderOf(owner).split('/', Qt::SkipEmptyParts);
  const QStringList to = part.split('/', Qt::SkipEmptyParts);
  qsizetype common = 0;
  while (common < from.size() && common < to.size() - 1 && from[common] == to[common]) ++common;
  QStringList out;
  for (qsizetype i = common; i < from.size(); ++i) out << QStringLiteral("..");
  out += to.mid(common);
  return out.join('/');
}

QString key(const QString& part) { return part.toLower(); }

// ---- the zip package -----------------------------------------------------

constexpr zip_uint32_t kDeflateLevel = 6;

// A zip package read, or edited in place: edits are kept until commit().
class Package {
 public:
  Package() = default;
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;
  ~Package() {
    if (za_) zip_discard(za_);
  }

  // False when the file is no zip archive.
  bool open(const QString& file, bool edit, QString* why) {
    int code = 0;
    za_ = zip_open(QFile::encodeName(file).constData(), edit ? 0 : ZIP_RDONLY, &code);
    if (!za_) {
      zip_error_t ze;
      zip_error_init_with_code(&ze, code);
      *why = QString::fromUtf8(zip_error_strerror(&ze));
      zip_error_fini(&ze);
      return false;
    }
    const zip_int64_t n = zip_get_num_entries(za_, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
      const char* name = zip_get_name(za_, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
      if (!name) continue;
      const QString part = QString::fromUtf8(name);
      taken_.insert(key(part));
      if (part.endsWith('/')) continue;
      entries_[key(part)] = Entry{part, zip_uint64_t(i), std::nullopt};
    }
    return true;
  }

  bool has(const QString& part) const { return entries_.count(key(part)) != 0; }

  QByteArray read(const QString& part) const {
    auto it = entries_.find(key(part));
    if (it == entries_.end()) fail(QStringLiteral("缺少 %1").arg(part));
    const Entry& e = it->second;
    if (e.pending) return *e.pending;
    zip_stat_t st;
    zip_file_t* f = zip_stat_index(za_, *e.index, 0, &st) == 0 ? zip_fopen_index(za_, *e.index, 0) : nullptr;
    if (!f) fail(QStringLiteral("无法读取 %1: %2").arg(part, QString::fromUtf8(zip_strerror(za_))));
    QByteArray data(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t got = st.size ? zip_fread(f, data.data(), st.size) : 0;
    zip_fclose(f);
    if (got != zip_int64_t(st.size)) fail(QStringLiteral("%1 读取不完整").arg(part));
    return data;
  }

  QStringList parts() const {
    QStringList out;
    for (const auto& [k, e] : entries_) out << e.name;
    return out;
  }

  void put(const QString& part, const QByteArray& bytes) {
    taken_.insert(key(part));
    Entry& e = entries_[key(part)];
    if (e.name.isEmpty()) e.name = part;
    e.pending = bytes;
  }

  void remove(const QString& part) {
    auto it = entries_.find(key(part));
    if (it == entries_.end()) return;
    if (it->second.index) deleted_.push_back(*it->second.index);
    entries_.erase(it);
  }

  // A name in the folder of `like` and of its kind ("sheet" + n + ".xml")
  // that no entry has or had; `like` itself when it has no number and is free.
  QString freeName(const QString& like) {
    static const QRegularExpression re(QStringLiteral("^(.*?)(\\d*)(\\.[^.]*)?$"));
    const QString folder = folderOf(like);
    const auto m = re.match(like.mid(folder.size()));
    if (m.captured(2).isEmpty() && !taken_.contains(key(like))) {
      taken_.insert(key(like));
      return like;
    }
    for (int n = 1;; ++n) {
      const QString name = folder + m.captured(1) + QString::number(n) + m.captured(3);
      if (!taken_.contains(key(name))) {
        taken_.insert(key(name));
        return name;
      }
    }
  }

  // Writes the edits into the archive (libzip writes a new file beside it
  // and renames it over the archive).
  void commit() {
    for (zip_uint64_t i : deleted_)
      if (zip_delete(za_, i) != 0) fail(zipError());
    for (auto& [k, e] : entries_) {
      if (!e.pending) continue;
      zip_source_t* src = zip_source_buffer(za_, e.pending->constData(), zip_uint64_t(e.pending->size()), 0);
      if (!src) fail(zipError());
      zip_int64_t at = -1;
      if (e.index) {
        if (zip_file_replace(za_, *e.index, src, 0) == 0) at = zip_int64_t(*e.index);
      } else {
        at = zip_file_add(za_, e.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
      }
      if (at < 0) {
        zip_source_free(src);
        fail(zipError());
      }
      // Deflated at zlib's default level, as the workbook writer deflates
      // its parts (libzip would take the slowest level).
      if (zip_set_file_compression(za_, zip_uint64_t(at), ZIP_CM_DEFLATE, kDeflateLevel) != 0) fail(zipError());
    }
    if (zip_close(za_) != 0) fail(zipError());
    za_ = nullptr;
  }

 private:
  QString zipError() const { return QString::fromUtf8(zip_strerror(za_)); }

  struct Entry {
    QString name;
    std::optional<zip_uint64_t> index;   // in the archive as opened
    std::optional<QByteArray> pending;   // new content
  };
  zip_t* za_ = nullptr;
  std::map<QString, Entry> entries_;  // the parts as they now are, by lower-case name
  QSet<QString> taken_;               // lower-case names ever used, never given out again
  std::vector<zip_uint64_t> deleted_;
};

// ---- relationships and content types -------------------------------------

struct Rel {
  QString id, type;
  QString target;  // the part, or the external address
  bool external = false;
};

bool ofType(const QString& relType, const char* kind) {
  return relType.endsWith(QLatin1Char('/') + QLatin1String(kind));
}

class Relationships {
 public:
  explicit Relationships(QString owner = {}) : owner_(std::move(owner)) {
    newDocument(doc_, "Relationships", kPackageRelsNs);
  }
  const QString& owner() const { return owner_; }

  void load(const Package& pkg) {
    if (pkg.has(relsOf(owner_))) office::load(doc_, pkg.read(relsOf(owner_)), relsOf(owner_));
  }

  std::vector<Rel> list() const {
    std::vector<Rel> out;
    for (pugi::xml_node r : children(doc_.document_element(), "Relationship")) {
      Rel rel;
      rel.id = QString::fromUtf8(r.attribute("Id").value());
      rel.type = QString::fromUtf8(r.attribute("Type").value());
      rel.external = QString::fromUtf8(r.attribute("TargetMode").value()).compare("External", Qt::CaseInsensitive) == 0;
      const QString target = QString::fromUtf8(r.attribute("Target").value());
      rel.target = rel.external ? target : resolveTarget(owner_, target);
      out.push_back(rel);
    }
    return out;
  }

  std::optional<Rel> byId(const QString& id) const {
    for (const Rel& r : list())
      if (r.id == id) return r;
    return std::nullopt;
  }

  std::optional<Rel> firstOfType(const char* kind) const {
    for (const Rel& r : list())
      if (!r.external && ofType(r.type, kind)) return r;
    return std::nullopt;
  }

  QString add(const QString& type, const QString& part) {
    QSet<QString> ids;
    int high = 0;
    for (const Rel& r : list()) {
      ids.insert(r.id);
      if (r.id.startsWith(QLatin1String("rId"))) high = std::max(high, r.id.mid(3).toInt());
    }
    QString id;
    do id = QStringLiteral("rId%1").arg(++high);
    while (ids.contains(id));
    pugi::xml_node root = doc_.document_element();
    pugi::xml_node r = root.append_child((prefixOf(root) + "Relationship").c_str());
    r.append_attribute("Id").set_value(id.toUtf8().constData());
    r.append_attribute("Type").set_value(type.toUtf8().constData());
    r.append_attribute("Target").set_value(relativeTarget(owner_, part).toUtf8().constData());
    return id;
  }

  // Points relationship `id` at `part`, as seen from `newOwner`.
  void retarget(const QString& id, const QString& newOwner, const QString& part) {
    if (pugi::xml_node r = node(id)) r.attribute("Target").set_value(relativeTarget(newOwner, part).toUtf8().constData());
  }

  void remove(const QString& id) {
    if (pugi::xml_node r = node(id)) r.parent().remove_child(r);
  }

  QByteArray bytes() const { return bytesOf(doc_); }

 private:
  pugi::xml_node node(const QString& id) const {
    for (pugi::xml_node r : children(doc_.document_element(), "Relationship"))
      if (QString::fromUtf8(r.attribute("Id").value()) == id) return r;
    return {};
  }

  QString owner_;
  pugi::xml_document doc_;
};

class ContentTypes {
 public:
  void load(const Package& pkg) { office::load(doc_, pkg.read(kContentTypesPart), kContentTypesPart); }
  QByteArray bytes() const { return bytesOf(doc_); }

  // The part's override, or else the default for its extension.
  QString typeOf(const QString& part) const {
    if (pugi::xml_node o = overrideOf(part)) return QString::fromUtf8(o.attribute("ContentType").value());
    if (pugi::xml_node d = defaultOf(extensionOf(part))) return QString::fromUtf8(d.attribute("ContentType").value());
    return {};
  }
  bool byDefault(const QString& part) const { return !overrideOf(part) && defaultOf(extensionOf(part)); }

  // Gives the part its type: through the default of its extension when
  // `preferDefault` and that default is free or already says so, otherwise
  // through an override.
  void set(const QString& part, const QString& type, bool preferDefault) {
    if (type.isEmpty()) fail(QStringLiteral("%1 没有内容类型").arg(part));
    pugi::xml_node root = doc_.document_element();
    if (preferDefault && !extensionOf(part).isEmpty()) {
      pugi::xml_node d = defaultOf(extensionOf(part));
      if (!d) {
        d = insertBeforeOverrides(root, "Default");
        d.append_attribute("Extension").set_value(extensionOf(part).toUtf8().constData());
        d.append_attribute("ContentType").set_value(type.toUtf8().constData());
      }
      if (QString::fromUtf8(d.attribute("ContentType").value()) == type) {
        drop(part);
        return;
      }
    }
    pugi::xml_node o = overrideOf(part);
    if (!o) {
      o = root.append_child((prefixOf(root) + "Override").c_str());
      o.append_attribute("PartName").set_value(('/' + part).toUtf8().constData());
      o.append_attribute("ContentType");
    }
    o.attribute("ContentType").set_value(type.toUtf8().constData());
  }

  void drop(const QString& part) {
    if (pugi::xml_node o = overrideOf(part)) o.parent().remove_child(o);
  }

 private:
  static QString extensionOf(const QString& part) {
    const QString file = part.mid(part.lastIndexOf('/') + 1);
    const qsizetype dot = file.lastIndexOf('.');
    return dot < 0 ? QString() : file.mid(dot + 1);
  }
  static pugi::xml_node insertBeforeOverrides(pugi::xml_node root, const char* local) {
    const std::string name = prefixOf(root) + local;
    if (pugi::xml_node first = child(root, "Override")) return root.insert_child_before(name.c_str(), first);
    return root.append_child(name.c_str());
  }
  pugi::xml_node overrideOf(const QString& part) const {
    for (pugi::xml_node o : children(doc_.document_element(), "Override"))
      if (key(resolveTarget(QString(), QString::fromUtf8(o.attribute("PartName").value()))) == key(part)) return o;
    return {};
  }
  pugi::xml_node defaultOf(const QString& ext) const {
    if (ext.isEmpty()) return {};
    for (pugi::xml_node d : children(doc_.document_element(), "Default"))
      if (QString::fromUtf8(d.attribute("Extension").value()).compare(ext, Qt::CaseInsensitive) == 0) return d;
    return {};
  }

  pugi::xml_document doc_;
};

// ---- a workbook package --------------------------------------------------

struct SheetEntry {
  pugi::xml_node node;
  QString name;
  QString relId;
};

class Workbook {
 public:
  Package pkg;
  ContentTypes types;
  QString part;  // the workbook part ("xl/workbook.xml")
  pugi::xml_document doc;
  Relationships rels;

  // Opens an .xlsx package; fails with `notWorkbook` when it is none.
  void open(const QString& file, bool edit, const QString& notWorkbook) {
    QString why;
    if (!pkg.open(file, edit, &why)) fail(notWorkbook + QStringLiteral(" (%1)").arg(why));
    if (!pkg.has(kContentTypesPart) || !pkg.has(QStringLiteral("_rels/.rels"))) fail(notWorkbook);
    types.load(pkg);
    Relationships package;
    package.load(pkg);
    const std::optional<Rel> office = package.firstOfType("officeDocument");
    if (!office || !pkg.has(office->target)) fail(notWorkbook);
    part = office->target;
    load(doc, pkg.read(part), part);
    const pugi::xml_node root = doc.document_element();
    if (!named(root, "workbook") || !child(root, "sheets")) fail(notWorkbook);
    if (namespaceOf(root) != kSpreadsheetNs)
      fail(QStringLiteral("不支持这种格式的工作簿 (%1)").arg(QString::fromStdString(namespaceOf(root))));
    rels = Relationships(part);
    rels.load(pkg);
  }

  QString folder() const { return folderOf(part); }
  pugi::xml_node root() const { return doc.document_element(); }

  // The prefix ("r") under which the workbook part names relationships;
  // declared on the root when missing.
  std::string relPrefix() {
    pugi::xml_node r = root();
    for (pugi::xml_attribute a = r.first_attribute(); a; a = a.next_attribute())
      if (std::strncmp(a.name(), "xmlns:", 6) == 0 && std::strcmp(a.value(), kRelationshipsNs) == 0) return a.name() + 6;
    std::string prefix = "r";
    for (int n = 1; r.attribute(("xmlns:" + prefix).c_str()); ++n) prefix = "r" + std::to_string(n);
    r.append_attribute(("xmlns:" + prefix).c_str()).set_value(kRelationshipsNs);
    return prefix;
  }

  std::vector<SheetEntry> sheets() {
    const std::string idAttr = relPrefix() + ":id";
    std::vector<SheetEntry> out;
    for (pugi::xml_node s : children(child(root(), "sheets"), "sheet"))
      out.push_back({s, QString::fromUtf8(s.attribute("name").value()),
                     QString::fromUtf8(s.attribute(idAttr.c_str()).value())});
    return out;
  }

  QString partOf(const SheetEntry& s) const {
    const std::optional<Rel> r = rels.byId(s.relId);
    if (!r || r->external || !pkg.has(r->target)) fail(QStringLiteral("工作表“%1”的内容缺失").arg(s.name));
    return r->target;
  }

  // Puts the edited workbook part, its relationships and the content types
  // into the package.
  void flush() {
    pkg.put(part, bytesOf(doc));
    pkg.put(relsOf(part), rels.bytes());
    pkg.put(kContentTypesPart, types.bytes());
  }
};

// ---- styles --------------------------------------------------------------

// Brings the cell formats of one styles part (the rendered sheets') into
// another (the workbook's): each format used is appended with the fonts,
// fills, borders and number formats it needs, or found where the workbook
// already has the same. Existing entries keep their indexes.
class StyleMerge {
 public:
  StyleMerge(pugi::xml_node from, pugi::xml_node to) : from_(from), to_(to) {}

  bool changed() const { return changed_; }

  // The workbook's index of cell format `index` of the rendered workbook.
  int cellFormat(int index) {
    if (auto it = xfs_.find(index); it != xfs_.end()) return it->second;
    const std::vector<pugi::xml_node> list = children(child(from_, "cellXfs"), "xf");
    if (index < 0 || index >= int(list.size())) return xfs_[index] = 0;
    pugi::xml_document scratch;
    pugi::xml_node xf = scratch.append_copy(list[size_t(index)]);
    if (pugi::xml_attribute a = xf.attribute("numFmtId")) a.set_value(numberFormat(a.as_int()));
    if (pugi::xml_attribute a = xf.attribute("fontId")) a.set_value(item("fonts", a.as_int(), fonts_));
    if (pugi::xml_attribute a = xf.attribute("fillId")) a.set_value(item("fills", a.as_int(), fills_));
    if (pugi::xml_attribute a = xf.attribute("borderId")) a.set_value(item("borders", a.as_int(), borders_));
    // The rendered cells use the Normal style, the first in every workbook.
    if (pugi::xml_attribute a = xf.attribute("xfId")) a.set_value(0);
    return xfs_[index] = findOrAppend("cellXfs", xf);
  }

 private:
  pugi::xml_node list(const char* name) {
    if (pugi::xml_node l = child(to_, name)) return l;
    pugi::xml_node l = insertInOrder(to_, name,
                                     {"numFmts", "fonts", "fills", "borders", "cellStyleXfs", "cellXfs", "cellStyles",
                                      "dxfs", "tableStyles", "colors", "extLst"});
    l.append_attribute("count").set_value(0);
    return l;
  }

  int findOrAppend(const char* listName, const pugi::xml_node& node) {
    pugi::xml_node l = list(listName);
    const std::vector<pugi::xml_node> items = children(l);
    const std::string k = canonical(node);
    for (size_t i = 0; i < items.size(); ++i)
      if (canonical(items[i]) == k) return int(i);
    reprefix(l.append_copy(node), prefixOf(from_), prefixOf(to_));
    recount(l);
    return int(items.size());
  }

  int item(const char* listName, int index, std::map<int, int>& memo) {
    if (auto it = memo.find(index); it != memo.end()) return it->second;
    const std::vector<pugi::xml_node> items = children(child(from_, listName));
    if (index < 0 || index >= int(items.size())) return memo[index] = 0;
    return memo[index] = findOrAppend(listName, items[size_t(index)]);
  }

  // Built-in formats (below 164) mean the same everywhere; a custom one is
  // found by its code or added, under its own number unless the workbook
  // uses that number for another code.
  int numberFormat(int id) {
    if (id < 164) return id;
    if (auto it = numFmts_.find(id); it != numFmts_.end()) return it->second;
    QString code;
    for (pugi::xml_node f : children(child(from_, "numFmts"), "numFmt"))
      if (f.attribute("numFmtId").as_int() == id) code = QString::fromUtf8(f.attribute("formatCode").value());
    pugi::xml_node l = list("numFmts");
    QSet<int> used;
    int high = 163;
    for (pugi::xml_node f : children(l, "numFmt")) {
      const int existing = f.attribute("numFmtId").as_int();
      if (QString::fromUtf8(f.attribute("formatCode").value()) == code) return numFmts_[id] = existing;
      used.insert(existing);
      high = std::max(high, existing);
    }
    const int newId = used.contains(id) ? high + 1 : id;
    pugi::xml_node f = l.append_child((prefixOf(to_) + "numFmt").c_str());
    f.append_attribute("numFmtId").set_value(newId);
    f.append_attribute("formatCode").set_value(code.toUtf8().constData());
    recount(l);
    return numFmts_[id] = newId;
  }

  void recount(pugi::xml_node l) {
    pugi::xml_attribute count = l.attribute("count");
    if (!count) count = l.append_attribute("count");
    count.set_value(children(l).size());
    changed_ = true;
  }

  pugi::xml_node from_, to_;
  std::map<int, int> xfs_, fonts_, fills_, borders_, numFmts_;
  bool changed_ = false;
};

// ---- the update ----------------------------------------------------------

class Update {
 public:
  Update(Workbook& target, Workbook& rendered) : to_(target), from_(rendered) { prepareStylesAndStrings(); }

  // Moves sheet `index` of the rendered workbook into the target: in the
  // place of the target's sheet of the same name, or after the last sheet.
  void transplant(int index) {
    const SheetEntry source = from_.sheets().at(size_t(index));
    const QString sourcePart = from_.partOf(source);

    std::vector<SheetEntry> sheets = to_.sheets();
    int replaced = -1;
    for (size_t i = 0; i < sheets.size(); ++i)
      if (sheets[i].name == source.name) replaced = int(i);
    if (replaced < 0)
      for (const SheetEntry& s : sheets)
        if (s.name.compare(source.name, Qt::CaseInsensitive) == 0)
          fail(QStringLiteral("工作表名称“%1”已被使用 (已有工作表“%2”)").arg(source.name, s.name));

    // The workbook's active sheet stays the selected one.
    const pugi::xml_node view = child(child(to_.root(), "bookViews"), "workbookView");
    const bool active = replaced >= 0 && view.attribute("activeTab").as_int(0) == replaced;

    pugi::xml_document sheet;
    load(sheet, from_.pkg.read(sourcePart), sourcePart);
    prepareSheet(sheet, active);
    const QString part = to_.pkg.freeName(to_.folder() + QStringLiteral("worksheets/") + sourcePart.mid(folderOf(sourcePart).size()));
    copied_.insert(key(sourcePart), part);
    copyRelationships(sourcePart, part);
    to_.pkg.put(part, bytesOf(sheet));
    to_.types.set(part, from_.types.typeOf(sourcePart), false);

    const QString relId = to_.rels.add(from_.rels.byId(source.relId)->type, part);
    unsigned sheetId = 0;
    for (const SheetEntry& s : sheets) sheetId = std::max(sheetId, s.node.attribute("sheetId").as_uint());
    pugi::xml_node list = child(to_.root(), "sheets");
    const std::string name = prefixOf(list) + "sheet";
    pugi::xml_node entry = replaced >= 0 ? list.insert_child_before(name.c_str(), sheets[size_t(replaced)].node)
                                         : list.append_child(name.c_str());
    entry.append_attribute("name").set_value(source.name.toUtf8().constData());
    entry.append_attribute("sheetId").set_value(sheetId + 1);
    entry.append_attribute((to_.relPrefix() + ":id").c_str()).set_value(relId.toUtf8().constData());
    if (replaced >= 0) removeSheet(sheets[size_t(replaced)], replaced);
  }

  void finish() {
    // Excel rebuilds the calculation chain; the replaced sheet's cells are
    // no longer those it lists. Formulas of the other sheets may read the
    // new sheet, so the workbook is recalculated when it is opened.
    for (const Rel& r : to_.rels.list()) {
      if (r.external || !ofType(r.type, "calcChain")) continue;
      to_.rels.remove(r.id);
      removePart(r.target);
    }
    const QString chain = to_.folder() + QStringLiteral("calcChain.xml");
    if (to_.pkg.has(chain)) removePart(chain);
    pugi::xml_node calc = child(to_.root(), "calcPr");
    if (!calc)
      calc = insertInOrder(to_.root(), "calcPr",
                           {"fileVersion", "fileSharing", "workbookPr", "workbookProtection", "bookViews", "sheets",
                            "functionGroups", "externalReferences", "definedNames", "calcPr", "oleSize",
                            "customWorkbookViews", "pivotCaches", "smartTagPr", "smartTagTypes", "webPublishing",
                            "fileRecoveryPr", "webPublishObjects", "extLst"});
    if (!calc.attribute("fullCalcOnLoad")) calc.append_attribute("fullCalcOnLoad");
    calc.attribute("fullCalcOnLoad").set_value("1");

    if (styles_ && styles_->changed()) to_.pkg.put(stylesPart_, bytesOf(stylesDoc_));
    if (stringsIndexed_ || stringRefs_ != 0) {
      // "count" is the number of string cells of the workbook, "uniqueCount"
      // that of the entries.
      pugi::xml_node sst = stringTable();
      if (pugi::xml_attribute count = sst.attribute("count")) count.set_value(std::max(0LL, count.as_llong() + stringRefs_));
      if (pugi::xml_attribute unique = sst.attribute("uniqueCount")) unique.set_value(stringItems_);
      to_.pkg.put(stringsPart_, bytesOf(targetStrings_));
    }
    to_.flush();
    to_.pkg.commit();
  }

 private:
  void prepareStylesAndStrings() {
    if (const std::optional<Rel> sst = from_.rels.firstOfType("sharedStrings"); sst && from_.pkg.has(sst->target)) {
      load(sourceStrings_, from_.pkg.read(sst->target), sst->target);
      strings_ = children(sourceStrings_.document_element(), "si");
    }
    if (const std::optional<Rel> sst = to_.rels.firstOfType("sharedStrings"); sst && to_.pkg.has(sst->target)) {
      load(targetStrings_, to_.pkg.read(sst->target), sst->target);
      stringsPart_ = sst->target;
    }
    const std::optional<Rel> mine = from_.rels.firstOfType("styles");
    if (!mine || !from_.pkg.has(mine->target)) return;
    const std::optional<Rel> theirs = to_.rels.firstOfType("styles");
    if (!theirs || !to_.pkg.has(theirs->target)) {
      // A workbook without styles takes the rendered workbook's as they are.
      to_.rels.add(mine->type, copyPart(mine->target));
      return;
    }
    load(sourceStyles_, from_.pkg.read(mine->target), mine->target);
    load(stylesDoc_, to_.pkg.read(theirs->target), theirs->target);
    stylesPart_ = theirs->target;
    styles_.emplace(sourceStyles_.document_element(), stylesDoc_.document_element());
  }

  // The workbook's shared string table, created (with its relationship and
  // content type) when the workbook has none.
  pugi::xml_node stringTable() {
    if (stringsPart_.isEmpty()) {
      const std::optional<Rel> mine = from_.rels.firstOfType("sharedStrings");
      newDocument(targetStrings_, "sst", kSpreadsheetNs);
      stringsPart_ = to_.pkg.freeName(to_.folder() + QStringLiteral("sharedStrings.xml"));
      to_.rels.add(mine->type, stringsPart_);
      to_.types.set(stringsPart_, from_.types.typeOf(mine->target), false);
      targetStrings_.document_element().append_attribute("count").set_value(0);
      targetStrings_.document_element().append_attribute("uniqueCount").set_value(0);
    }
    pugi::xml_node sst = targetStrings_.document_element();
    if (!stringsIndexed_) {
      const std::vector<pugi::xml_node> items = children(sst, "si");
      for (size_t i = 0; i < items.size(); ++i) stringIndex_.emplace(canonical(items[i]), int(i));
      stringItems_ = int(items.size());
      stringsIndexed_ = true;
    }
    return sst;
  }

  // The workbook's index of string `index` of the rendered workbook: the
  // same text already in the table, or a new entry at its end.
  int sharedString(int index) {
    if (auto it = stringMap_.find(index); it != stringMap_.end()) return it->second;
    pugi::xml_node sst = stringTable();
    const pugi::xml_node si = strings_[size_t(index)];
    const std::string k = canonical(si);
    if (auto it = stringIndex_.find(k); it != stringIndex_.end()) return stringMap_[index] = it->second;
    reprefix(sst.append_copy(si), prefixOf(si), prefixOf(sst));
    stringIndex_.emplace(k, stringItems_);
    return stringMap_[index] = stringItems_++;
  }

  // Counts the shared-string cells of a sheet part.
  static int stringCells(const pugi::xml_document& sheet) {
    int n = 0;
    for (pugi::xml_node row : children(child(sheet.document_element(), "sheetData"), "row"))
      for (pugi::xml_node c : children(row, "c"))
        if (std::strcmp(c.attribute("t").value(), "s") == 0) ++n;
    return n;
  }

  void remapStyle(pugi::xml_node n, const char* attr) {
    if (!styles_) return;
    if (pugi::xml_attribute a = n.attribute(attr)) a.set_value(styles_->cellFormat(QString::fromUtf8(a.value()).toInt()));
  }

  // A whole number not below 0 (digits, a "+" before them allowed), blanks
  // around it allowed.
  static std::optional<int> wholeNumber(const char* text) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
    if (*text == '+') ++text;
    if (*text < '0' || *text > '9') return std::nullopt;
    long long v = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
      v = v * 10 + (*text - '0');
      if (v > std::numeric_limits<int>::max()) return std::nullopt;
    }
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
    if (*text) return std::nullopt;
    return int(v);
  }

  // Cell formats and shared strings renumbered into the workbook's tables,
  // the tab selected only when it is the workbook's active sheet.
  void prepareSheet(pugi::xml_document& sheet, bool active) {
    const pugi::xml_node root = sheet.document_element();
    for (pugi::xml_node col : children(child(root, "cols"), "col")) remapStyle(col, "style");
    for (pugi::xml_node row = child(root, "sheetData").first_child(); row; row = row.next_sibling()) {
      if (!named(row, "row")) continue;
      remapStyle(row, "s");
      for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
        if (!named(c, "c")) continue;
        remapStyle(c, "s");
        if (std::strcmp(c.attribute("t").value(), "s") != 0) continue;
        const pugi::xml_node v = child(c, "v");
        const std::optional<int> index = wholeNumber(v.text().get());
        if (!index || *index >= int(strings_.size())) fail(QStringLiteral("工作表中的文字缺失"));
        v.text().set(sharedString(*index));
        ++stringRefs_;
      }
    }
    for (pugi::xml_node v : children(child(root, "sheetViews"), "sheetView")) {
      v.remove_attribute("tabSelected");
      if (active) v.prepend_attribute("tabSelected").set_value("1");
    }
  }

  // Copies the relationships of rendered part `from` for its copy `to`,
  // with the parts they point to under new names.
  void copyRelationships(const QString& from, const QString& to) {
    if (!from_.pkg.has(relsOf(from))) return;
    Relationships rels(from);
    rels.load(from_.pkg);
    for (const Rel& r : rels.list())
      if (!r.external) rels.retarget(r.id, to, copyPart(r.target));
    to_.pkg.put(relsOf(to), rels.bytes());
    to_.types.set(relsOf(to), QString::fromLatin1(kRelsContentType), true);
  }

  QString copyPart(const QString& from) {
    if (auto it = copied_.find(key(from)); it != copied_.end()) return it.value();
    if (!from_.pkg.has(from)) fail(QStringLiteral("缺少 %1").arg(from));
    QString like = from;
    if (from.startsWith(from_.folder())) like = to_.folder() + from.mid(from_.folder().size());
    const QString to = to_.pkg.freeName(like);
    copied_.insert(key(from), to);
    copyRelationships(from, to);
    to_.pkg.put(to, from_.pkg.read(from));
    to_.types.set(to, from_.types.typeOf(from), from_.types.byDefault(from));
    return to;
  }

  void removePart(const QString& part) {
    to_.pkg.remove(part);
    to_.pkg.remove(relsOf(part));
    to_.types.drop(part);
  }

  // Takes the sheet out of the workbook with its part, the parts only it
  // uses (drawing, comments, pictures, charts…) and the names local to it.
  // The new sheet already stands in its place, so later sheets keep their
  // positions and their local names stay right.
  void removeSheet(const SheetEntry& sheet, int position) {
    const QString part = to_.partOf(sheet);
    if (!stringsPart_.isEmpty()) {
      pugi::xml_document old;
      load(old, to_.pkg.read(part), part);
      stringRefs_ -= stringCells(old);
    }
    to_.rels.remove(sheet.relId);
    sheet.node.parent().remove_child(sheet.node);
    if (pugi::xml_node names = child(to_.root(), "definedNames")) {
      for (pugi::xml_node n : children(names, "definedName"))
        if (n.attribute("localSheetId") && n.attribute("localSheetId").as_int() == position) names.remove_child(n);
      if (children(names).empty()) to_.root().remove_child(names);
    }
    to_.flush();

    // Who points at what, over every relationships part left.
    QHash<QString, QSet<QString>> referrers;
    for (const QString& p : to_.pkg.parts()) {
      const std::optional<QString> owner = ownerOfRels(p);
      if (!owner || (!owner->isEmpty() && !to_.pkg.has(*owner))) continue;
      Relationships rels(*owner);
      rels.load(to_.pkg);
      for (const Rel& r : rels.list())
        if (!r.external) referrers[key(r.target)].insert(key(*owner));
    }
    // What the sheet reaches, and of that what nothing left uses.
    QStringList reached{part};
    for (qsizetype i = 0; i < reached.size(); ++i) {
      Relationships rels(reached[i]);
      rels.load(to_.pkg);
      for (const Rel& r : rels.list())
        if (!r.external && to_.pkg.has(r.target) && !reached.contains(r.target, Qt::CaseInsensitive))
          reached << r.target;
    }
    QSet<QString> gone{key(part)};
    for (bool grew = true; grew;) {
      grew = false;
      for (const QString& p : reached) {
        if (gone.contains(key(p))) continue;
        const QSet<QString> users = referrers.value(key(p));
        if (std::all_of(users.begin(), users.end(), [&](const QString& u) { return gone.contains(u); })) {
          gone.insert(key(p));
          grew = true;
        }
      }
    }
    for (const QString& p : reached)
      if (gone.contains(key(p))) removePart(p);
  }

  Workbook& to_;
  Workbook& from_;
  pugi::xml_document sourceStrings_, sourceStyles_, stylesDoc_, targetStrings_;
  std::vector<pugi::xml_node> strings_;  // the rendered workbook's
  QString stringsPart_;
  bool stringsIndexed_ = false;
  std::unordered_map<std::string, int> stringIndex_;  // the workbook's strings by content
  int stringItems_ = 0;
  std::map<int, int> stringMap_;  // rendered string -> the workbook's
  long long stringRefs_ = 0;     // string cells added less those removed
  std::optional<StyleMerge> styles_;
  QString stylesPart_;
  QHash<QString, QString> copied_;  // rendered part (lower case) -> its copy in the target
};

}  // namespace

bool files::addOrReplaceSheets(const QString& path, const WorkbookWriter& added, QString* error) {
  if (!QFileInfo::exists(path)) return files::saveWorkbook(added, path, error);
  if (added.sheetCount() == 0) {
    if (error) *error = QStringLiteral("工作簿中没有工作表");
    return false;
  }
  QTemporaryDir scratch;
  if (!scratch.isValid()) {
    if (error) *error = QStringLiteral("无法创建临时文件夹: %1").arg(scratch.errorString());
    return false;
  }
  const QString rendered = scratch.filePath(QStringLiteral("sheets.xlsx"));
  if (!files::saveWorkbook(added, rendered, error)) return false;

  OutputFile out(path);
  if (!out.open(error)) return false;
  try {
    QFile::remove(out.tempPath());
    if (!copyWorkingFile(path, out.tempPath())) fail(QStringLiteral("无法读取文件"));
    Workbook target, source;
    target.open(out.tempPath(), true, QStringLiteral("不是Excel工作簿(.xlsx)"));
    source.open(rendered, false, QStringLiteral("不是Excel工作簿(.xlsx)"));
    Update update(target, source);
    for (int i = 0; i < added.sheetCount(); ++i) update.transplant(i);
    update.finish();
  } catch (const Failure& f) {
    if (error) *error = QStringLiteral("无法更新工作簿 %1: %2").arg(path, f.why);
    return false;
  }
  return out.commit(error);
}

}  // namespace office
