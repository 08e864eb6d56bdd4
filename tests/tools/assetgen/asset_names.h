#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace assetgen::test {

// One row of the game's asset name table: the name, its kind and the sheet that holds it.
struct AssetName {
    std::string name, kind, sheet;
};

inline std::vector<AssetName> readAssetNames() {
    std::ifstream f(std::string(IRONHAIL_FIXTURES) + "/assetgen/asset_names.tsv");
    std::vector<AssetName> rows;
    std::string line;
    std::getline(f, line);  // header
    while (std::getline(f, line)) {
        std::stringstream ss(line);
        AssetName r;
        std::getline(ss, r.name, '\t');
        std::getline(ss, r.kind, '\t');
        std::getline(ss, r.sheet, '\t');
        rows.push_back(r);
    }
    return rows;
}

}  // namespace assetgen::test
