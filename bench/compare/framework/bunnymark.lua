-- The framework's side of the bunnymark comparison: N bouncing 16x16 images of one texture, each
-- drawn on its own every frame. After 30 warm-up frames it times FRAMES frames (200 by default) and
-- prints one line like the kit's and the engine's bunnymarks:
--   framework N=<n> update_ms=<moving them> draw_submit_ms=<drawing them> frame_ms=<frame to frame>
local N = tonumber(os.getenv("N") or "10000")
local FRAMES = tonumber(os.getenv("FRAMES") or "200")
local WARM, W, H, SIZE = 30, 960, 640, 16
local x, y, vx, vy = {}, {}, {}, {}
local image
local frames, updateTime, drawTime, frameTime, lastStart = 0, 0, 0, 0, nil

function love.load()
  local pixels = love.image.newImageData(SIZE, SIZE)
  pixels:mapPixel(function(px, py) return px / SIZE, py / SIZE, 0.5, 1 end)
  image = love.graphics.newImage(pixels)
  image:setFilter("nearest", "nearest")
  love.math.setRandomSeed(7)
  for i = 1, N do
    x[i], y[i] = love.math.random() * (W - SIZE), love.math.random() * (H - SIZE)
    vx[i], vy[i] = love.math.random() * 200 - 100, love.math.random() * 200 - 100
  end
end

function love.update()
  local start = love.timer.getTime()
  if lastStart and frames >= WARM then frameTime = frameTime + (start - lastStart) end
  lastStart = start
  local dt = 1 / 60
  for i = 1, N do
    local nx, ny = x[i] + vx[i] * dt, y[i] + vy[i] * dt
    if nx < 0 or nx > W - SIZE then vx[i] = -vx[i]; nx = math.max(0, math.min(W - SIZE, nx)) end
    if ny < 0 or ny > H - SIZE then vy[i] = -vy[i]; ny = math.max(0, math.min(H - SIZE, ny)) end
    x[i], y[i] = nx, ny
  end
  if frames >= WARM then updateTime = updateTime + (love.timer.getTime() - start) end
end

function love.draw()
  local start = love.timer.getTime()
  for i = 1, N do love.graphics.draw(image, x[i], y[i]) end
  if frames >= WARM then drawTime = drawTime + (love.timer.getTime() - start) end
  frames = frames + 1
  if frames == WARM + FRAMES + 1 then
    print(string.format("framework N=%d update_ms=%.3f draw_submit_ms=%.3f frame_ms=%.3f", N,
                        updateTime / FRAMES * 1000, drawTime / FRAMES * 1000, frameTime / FRAMES * 1000))
    love.event.quit()
  end
end
