// Packs pictures/*.png into the atlases beside this script, in every form the engine reads, with
// and without rotation, trimming, padding and extrusion. Needs the packer installed elsewhere:
//   npm install free-tex-packer-core@0.3.9; NODE_PATH=<there>/node_modules node pack.js
const fs = require("fs");
const path = require("path");
const pack = require("free-tex-packer-core");

const here = __dirname;
const pictures = fs.readdirSync(path.join(here, "pictures")).filter((f) => f.endsWith(".png")).sort();
const images = pictures.map((f) => ({path: f, contents: fs.readFileSync(path.join(here, "pictures", f))}));

// At most 32 x 48, packed "Square": three of the six pictures come out turned.
const variants = {
    plain: {allowRotation: false, allowTrim: false},
    turned: {allowRotation: true, allowTrim: false},
    "turned-trimmed": {allowRotation: true, allowTrim: true, padding: 1, extrude: 1},
};
// Offsets of trimmed frames are written as 0,0 in the text form, so it is packed untrimmed only.
const exporters = ["JsonHash", "JsonArray", "XML", "Starling", "Spine"];

(async () => {
    for (const [variant, options] of Object.entries(variants)) {
        for (const exporter of exporters) {
            if (exporter === "Spine" && options.allowTrim) continue;
            const files = await pack.packAsync(images, {
                ...options,
                textureName: variant,
                width: 32,
                height: 48,
                packer: "MaxRectsPacker",
                packerMethod: "Square",
                exporter,
                removeFileExtension: true,
                detectIdentical: false,
                appInfo: {displayName: "free-tex-packer-core", version: "0.3.9", url: "npm"},
            });
            for (const file of files) {
                const name = file.name.endsWith(".png") ? file.name : `${variant}.${exporter}${path.extname(file.name)}`;
                fs.writeFileSync(path.join(here, name), file.buffer);
            }
        }
    }
})().catch((e) => {
    console.error(e);
    process.exit(1);
});
