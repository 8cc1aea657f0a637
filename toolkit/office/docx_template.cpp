/*
 * Loads a zip package, edits the text of its body, header and footer parts as XML trees, and
 * writes the package out again. open() keeps the bytes of the package's entries in entries_ and a
 * parsed tree for each text part in parts_. replace() changes only the trees, and bodyText() reads
 * them, so it shows replacements already made. saveAs() lays the serialized trees over a copy of
 * the entries, so the other entries keep the bytes that were read. open() has to succeed first;
 * after a failure both vectors are empty.
 */
#include "toolkit/office/docx_template.h"

#include "toolkit/office/office_files.h"
#include "toolkit/office/zip_package.h"

#include <QRegularExpression>
#include <pugixml.hpp>

namespace office {

// A parsed text part, tied to its package entry by position: entries_ must keep its order while
// parts_ is in use, or saveAs() would overwrite the wrong entry.
struct DocxTemplate::Part {
  size_t entry = 0;  // index into entries_
  bool body = false;
  pugi::xml_document doc;
};

namespace {

bool isTextPart(const QString& name, bool* body) {
  static const QRegularExpression re(QStringLiteral("^word/(document|header\\d*|footer\\d*)\\.xml$"));
  auto m = re.match(name);
  if (!m.hasMatch()) return false;
  *body = m.captured(1) == QLatin1String("document");
  return true;
}

// The name of `node` without its namespace prefix, and the prefix ("w:").
QString localName(const pugi::xml_node& node) {
  QString n = QString::fromUtf8(node.name());
  int colon = n.indexOf(':');
  return colon < 0 ? n : n.mid(colon + 1);
}
std::string prefixOf(const pugi::xml_node& node) {
  std::string n = node.name();
  auto colon = n.find(':');
  return colon == std::string::npos ? std::string() : n.substr(0, colon + 1);
}

// Characters XML 1.0 cannot hold are dropped; line ends become '\n'.
QString cleanReplacement(const QString& text) {
  QString s = text;
  // The pair has to go first; replacing lone '\r' before it would turn one "\r\n" into two line
  // breaks.
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar ch = s[i];
    const char16_t u = ch.unicode();
    if (u < 0x20 && u != '\t' && u != '\n') continue;
    if (u == 0xFFFE || u == 0xFFFF) continue;
    // A surrogate is kept only as half of a high-low pair, which is copied as a unit; one standing
    // alone has no valid UTF-8 form and is dropped.
    if (ch.isHighSurrogate()) {
      if (i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
        out += ch;
        out += s[++i];
      }
      continue;
    }
    if (ch.isLowSurrogate()) continue;
    out += ch;
  }
  return out;
}

// One text node and the stretch [start, start + text.size()) it covers in the paragraph's joined
// text. The text is a copy, so it is out of date once the node is edited.
struct Segment {
  pugi::xml_node t;
  QString text;
  qsizetype start = 0;
};

// The <w:t> nodes of a paragraph's runs in document order, leaving out
// paragraphs nested in it (text boxes), which are handled on their own.
void collectSegments(const pugi::xml_node& node, std::vector<Segment>& out) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const QString name = localName(child);
    if (name == QLatin1String("p")) continue;
    if (name == QLatin1String("t") && localName(child.parent()) == QLatin1String("r")) {
      out.push_back({child, QString::fromUtf8(child.text().get()), 0});
      continue;
    }
    collectSegments(child, out);
  }
}

// Joins the texts and records where each begins: "ab{", "x}" and "c" give "ab{x}c" with starts 0,
// 3 and 5.
std::vector<Segment> segmentsOf(const pugi::xml_node& paragraph, QString* joined) {
  std::vector<Segment> segs;
  collectSegments(paragraph, segs);
  joined->clear();
  for (Segment& s : segs) {
    s.start = joined->size();
    *joined += s.text;
  }
  return segs;
}

// Without xml:space="preserve" Word may drop spaces at the ends of the text, and cutting a text at
// a placeholder often leaves such spaces.
void setText(pugi::xml_node t, const QString& text) {
  t.text().set(text.toUtf8().constData());
  pugi::xml_attribute space = t.attribute("xml:space");
  if (!space) space = t.append_attribute("xml:space");
  space.set_value("preserve");
}

// Replaces one occurrence per pass, moving left to right from `from`, until no key is found in the
// rest of the joined text.
int replaceInParagraph(pugi::xml_node p, const std::vector<std::pair<QString, QString>>& values) {
  int count = 0;
  qsizetype from = 0;
  for (;;) {
    QString joined;
    // Collected afresh in each pass, because the previous one changed texts and may have added
    // nodes, which makes old offsets invalid.
    std::vector<Segment> segs = segmentsOf(p, &joined);
    // The earliest occurrence of any key; the longer key where two start together.
    qsizetype best = -1;
    const std::pair<QString, QString>* hit = nullptr;
    for (const auto& kv : values) {
      qsizetype at = joined.indexOf(kv.first, from);
      if (at < 0) continue;
      if (best < 0 || at < best || (at == best && kv.first.size() > hit->first.size())) {
        best = at;
        hit = &kv;
      }
    }
    if (!hit) return count;
    const qsizetype start = best, end = best + hit->first.size();
    // i is the segment holding the key's first character and j the one holding its last. For "{x}"
    // in "ab{", "x}", "c" the key spans 2 to 5, so i = 0 and j = 1; the `end <=` test keeps a key
    // that ends on a boundary out of the next segment.
    size_t i = 0;
    while (i < segs.size() && !(start >= segs[i].start && start < segs[i].start + segs[i].text.size())) ++i;
    size_t j = i;
    while (j < segs.size() && !(end > segs[j].start && end <= segs[j].start + segs[j].text.size())) ++j;
    if (i >= segs.size() || j >= segs.size()) return count;  // cannot happen: the key is in the text

    const QString before = segs[i].text.left(start - segs[i].start);
    const QString after = segs[j].text.mid(end - segs[j].start);
    // Segments wholly inside the key are emptied but not removed, so their runs stay in place; the
    // last one keeps what follows the key.
    for (size_t k = i + 1; k < j; ++k) setText(segs[k].t, QString());
    if (j != i) setText(segs[j].t, after);

    const QStringList lines = hit->second.split(QChar('\n'));
    // When the key lies within one segment, the text after it has to follow the last line of the
    // replacement, so it is held back here for whichever node is written last.
    const QString tail = j == i ? after : QString();
    pugi::xml_node t = segs[i].t;
    setText(t, before + lines.front() + (lines.size() == 1 ? tail : QString()));
    const std::string prefix = prefixOf(t);
    pugi::xml_node run = t.parent();
    // Each further line is inserted after the node written before it, as a break and a new text in
    // the same run, so the lines stay in order and share the run's formatting.
    for (qsizetype k = 1; k < lines.size(); ++k) {
      pugi::xml_node br = run.insert_child_after((prefix + "br").c_str(), t);
      t = run.insert_child_after((prefix + "t").c_str(), br);
      setText(t, lines[k] + (k == lines.size() - 1 ? tail : QString()));
    }
    ++count;
    // Continues behind the inserted text, so a value that contains a key is not replaced again.
    // Breaks do not appear in the joined text: a value "a\nb" put at 4 gives 4 + 3 - 1 = 6.
    from = start + hit->second.size() - (lines.size() - 1);
  }
}

// Visits a paragraph before those nested in it, such as text boxes. The walk goes on from the same
// node after `f` returns, so `f` must not remove that paragraph.
void forEachParagraph(pugi::xml_node node, const std::function<void(pugi::xml_node)>& f) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (localName(child) == QLatin1String("p")) f(child);
    forEachParagraph(child, f);
  }
}

void paragraphText(pugi::xml_node node, QString& out) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const QString name = localName(child);
    // A nested paragraph gets its own call from forEachParagraph(); reading it here too would list
    // its text twice.
    if (name == QLatin1String("p")) continue;
    if (name == QLatin1String("t")) out += QString::fromUtf8(child.text().get());
    else if (name == QLatin1String("br") || name == QLatin1String("cr")) out += '\n';
    else if (name == QLatin1String("tab")) out += '\t';
    else paragraphText(child, out);
  }
}

struct StringWriter : pugi::xml_writer {
  QByteArray data;
  void write(const void* d, size_t size) override { data.append(static_cast<const char*>(d), qsizetype(size)); }
};

}  // namespace

// Constructor and destructor are defined here because the header only declares Part, and
// unique_ptr needs the complete type to delete it.
DocxTemplate::DocxTemplate() = default;
DocxTemplate::~DocxTemplate() = default;

bool DocxTemplate::open(const QString& path, QString* error) {
  entries_.clear();
  parts_.clear();
  auto fail = [&](const QString& why) {
    if (error) *error = QStringLiteral("无法打开合同模板 %1: %2").arg(path, why);
    entries_.clear();
    parts_.clear();
    return false;
  };
  std::vector<std::pair<QString, QByteArray>> package;
  QString why;
  const files::Functions* module = files::module(&why);
  if (!module || !module->readZipPackage(path, package, &why)) return fail(why);
  for (auto& [name, data] : package) entries_.push_back(Entry{std::move(name), std::move(data)});

  bool haveBody = false;
  for (size_t i = 0; i < entries_.size(); ++i) {
    bool body = false;
    if (!isTextPart(entries_[i].name, &body)) continue;
    auto part = std::make_unique<Part>();
    part->entry = i;
    part->body = body;
    // parse_ws_pcdata keeps text nodes made only of whitespace, so a run holding a single space
    // between two words is not lost; parse_declaration keeps the XML declaration in the tree for
    // saving.
    pugi::xml_parse_result r = part->doc.load_buffer(entries_[i].data.constData(), size_t(entries_[i].data.size()),
                                                     pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata,
                                                     pugi::encoding_utf8);
    if (!r) return fail(QStringLiteral("%1: %2").arg(entries_[i].name, QString::fromUtf8(r.description())));
    haveBody = haveBody || body;
    parts_.push_back(std::move(part));
  }
  if (!haveBody) return fail(QStringLiteral("不是 Word 文档 (没有 word/document.xml)"));
  return true;
}

int DocxTemplate::replace(const QMap<QString, QString>& values) {
  // Empty keys are left out, since they would match at any position. Values are cleaned before
  // use, so their length agrees with the text that replaceInParagraph() steps over.
  std::vector<std::pair<QString, QString>> kv;
  for (auto it = values.begin(); it != values.end(); ++it)
    if (!it.key().isEmpty()) kv.emplace_back(it.key(), cleanReplacement(it.value()));
  if (kv.empty()) return 0;
  int count = 0;
  for (auto& part : parts_)
    forEachParagraph(part->doc, [&](pugi::xml_node p) { count += replaceInParagraph(p, kv); });
  return count;
}

QString DocxTemplate::bodyText() const {
  QStringList lines;
  for (const auto& part : parts_) {
    if (!part->body) continue;
    forEachParagraph(part->doc, [&](pugi::xml_node p) {
      QString line;
      paragraphText(p, line);
      lines << line;
    });
  }
  return lines.join('\n');
}

bool DocxTemplate::saveAs(const QString& path, QString* error) const {
  if (entries_.empty()) {
    if (error) *error = QStringLiteral("没有打开合同模板");
    return false;
  }
  std::vector<std::pair<QString, QByteArray>> package;
  package.reserve(entries_.size());
  for (const Entry& e : entries_) package.emplace_back(e.name, e.data);
  for (const auto& part : parts_) {
    StringWriter w;
    // format_raw adds no indentation, which could otherwise become part of the document's
    // whitespace. The declaration kept by open() is written from the tree; the flag only stops a
    // default one from being added.
    part->doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    package[part->entry].second = w.data;
  }
  return writeZipPackage(path, package, error);
}

}  // namespace office
