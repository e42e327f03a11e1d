#include "files/screens/catalogue_loader.h"

#include <algorithm>
#include <string_view>

#include "common/alert.h"
#include "common/colors.h"
#include "state/checkpoints.h"

namespace zorlog {

namespace {

void tellCatalogueTooLong(Ui& ui) {
  showAlert(ui, Alert{12, 10, 16, 66, LIGHT_GREY, ALERT_COLOR, LIGHT_GREY,
                      {{13, 12, "Soubor prom.vlr obsahuje vice nez 2500 hvezd."},
                       {14, 12, "Nahral jsem prvnich 2500, ostatni nebyly nahrany."},
                       {15, 12, "Zmackni klavesu..."}},
                      true, false});
}

// ".." and the first 12 characters of the record just read, at row 10, column 53.
void showProgress(Ui& ui, std::string_view record) {
  char text[2 + NAME_COLUMNS] = {'.', '.'};
  const std::string_view name = record.substr(0, NAME_COLUMNS);
  std::copy(name.begin(), name.end(), text + 2);
  ui.writeAt(10, 53, std::string_view(text, 2 + name.size()));
}

}  // namespace

void loadStarCatalogue(Session& s, InputFile& file) {
  Ui& ui = s.ui;
  StarCatalogue& catalogue = s.state.catalogue;
  catalogue.clear();
  catalogue.reserve(0);  // room for the records; their texts need none
  // The records stay in the file's text, which the catalogue keeps when the loading ends,
  // however it ends.
  const std::string_view fileText = file.text();
  struct KeepText {
    StarCatalogue& catalogue;
    InputFile& file;
    ~KeepText() { catalogue.keepFileText(file.releaseText()); }
  } keep{catalogue, file};
  while (!file.atEnd()) {
    if (catalogue.count == MAX_STARS) {
      tellCatalogueTooLong(ui);
      break;
    }
    s.checkpoint(CP_CATALOGUE_RECORD_READ);
    const std::string_view record = file.readFieldView();
    showProgress(ui, record);
    s.checkpoint(CP_CATALOGUE_NAME_TRIMMED);
    addCatalogueRecord(catalogue, record, fileText);
  }
}

}  // namespace zorlog
