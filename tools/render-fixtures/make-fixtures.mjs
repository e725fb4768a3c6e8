// Writes the sprite-sheet and bitmap-font fixtures of the render tests with other tools' writers, so our
// loaders are tested on what real pipelines produce. Run through make-fixtures.sh, which installs the tools.
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";

const [modulesDir, outDir, fontFile] = process.argv.slice(2);
if (!modulesDir || !outDir || !fontFile) {
    console.error("usage: node make-fixtures.mjs NODE_MODULES_DIR OUT_DIR FONT.ttf");
    process.exit(2);
}
const require = createRequire(path.join(modulesDir, "package.json"));
const texturePacker = require("free-tex-packer-core");
// The packer's own image library draws the sprites it packs.
const { Jimp, JimpMime } = createRequire(require.resolve("free-tex-packer-core"))("jimp");

// Solid squares with a transparent margin on some sides, so trimming has something to trim.
// A rightColour paints the right half, so a test can tell which way a rotated frame was turned.
async function square(name, width, height, colour, margin, rightColour = colour) {
    const image = new Jimp({ width, height, color: 0x00000000 });
    for (let y = margin.top; y < height - margin.bottom; ++y) {
        for (let x = margin.left; x < width - margin.right; ++x) {
            image.setPixelColor(x < width / 2 ? colour : rightColour, x, y);
        }
    }
    return { path: name, contents: await image.getBuffer(JimpMime.png) };
}

// The packer's own sprite-sheet property-list exporter: the one whose template writes "frames" and "metadata".
function propertyListExporter() {
    const exportersDir = path.join(path.dirname(require.resolve("free-tex-packer-core")), "exporters");
    const list = JSON.parse(fs.readFileSync(path.join(exportersDir, "list.json"), "utf8"));
    const found = list.find((e) => e.fileExt === "plist" &&
        fs.readFileSync(path.join(exportersDir, e.template), "utf8").includes("<key>metadata</key>"));
    if (!found) {
        throw new Error("no property-list sprite-sheet exporter in free-tex-packer-core");
    }
    return found.type;
}

async function packSheet() {
    const images = [
        await square("red.png", 20, 16, 0xff0000ff, { top: 0, bottom: 0, left: 0, right: 0 }, 0xffffffff),
        await square("green.png", 24, 24, 0x00ff00ff, { top: 4, bottom: 2, left: 6, right: 0 }),
        await square("blue.png", 12, 30, 0x0000ffff, { top: 0, bottom: 0, left: 0, right: 0 }),
        await square("walk/0.png", 16, 16, 0xffff00ff, { top: 2, bottom: 2, left: 2, right: 2 }),
        await square("walk/1.png", 16, 16, 0xff00ffff, { top: 2, bottom: 2, left: 2, right: 2 }),
    ];
    const files = await texturePacker.packAsync(images, {
        textureName: "packed",
        width: 128,
        height: 128,
        padding: 1,
        allowRotation: true,
        allowTrim: true,
        detectIdentical: false,
        exporter: propertyListExporter(),
        removeFileExtension: false,
        prependFolderName: true,
    });
    for (const file of files) {
        fs.writeFileSync(path.join(outDir, file.name), file.buffer);
        console.log("wrote", file.name);
    }
}

// The library entry point of msdf-bmfont-xml 2.7 (2.8 ships a generator binary that needs a newer C library).
function makeFont() {
    const generateBMFont = require("msdf-bmfont-xml");
    const options = {
        outputType: "txt",
        filename: "sdf",
        fontSize: 24,
        charset: "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,!?\u00f1\u00d1",
        fieldType: "sdf",
        distanceRange: 2,
        textureSize: [256, 256],
        pot: true,
    };
    return new Promise((resolve, reject) => {
        generateBMFont(fs.readFileSync(fontFile), options, (error, textures, font) => {
            if (error) {
                reject(error);
                return;
            }
            for (const texture of textures) {
                const name = path.basename(texture.filename) + ".png";
                fs.writeFileSync(path.join(outDir, name), texture.texture);
                console.log("wrote", name);
            }
            fs.writeFileSync(path.join(outDir, "sdf.fnt"), font.data);
            console.log("wrote sdf.fnt");
            resolve();
        });
    });
}

fs.mkdirSync(outDir, { recursive: true });
await packSheet();
await makeFont();
